// dot from the module korvel-dot.so, loaded at the first picture. korvel-cli
// links this instead of dot_engine.cpp: Graphviz's libraries are many, and
// binding them at start-up cost every run more than the run of a small network
// itself, though only --picture uses them.
//
// The module is looked for beside the program (the build tree) and in
// ../lib/korvel from the program's own folder (an installation), found through
// /proc/self/exe: never through the working folder or the environment.
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <string>

#include "picture/dot_ranks.h"

namespace korvel::picture {

namespace {

using Entry = void (*)(const DotRequest*, DotRanks*);

struct Module {
    Entry entry = nullptr;
    std::string failure;  // why it could not be loaded
};

std::string programFolder() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

Module load() {
    Module module;
    const std::string folder = programFolder();
    if (folder.empty()) {
        module.failure = "korvel-dot.so: the program's folder is unknown";
        return module;
    }
    for (const char* place : {"", "../lib/korvel/"}) {
        const std::string path = folder + place + "korvel-dot.so";
        if (access(path.c_str(), F_OK) != 0) continue;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* error = dlerror();
            module.failure = error != nullptr ? error : path;
            return module;
        }
        module.entry = reinterpret_cast<Entry>(dlsym(handle, "korvel_rank_with_dot"));
        if (module.entry == nullptr) module.failure = path + ": no korvel_rank_with_dot";
        return module;
    }
    module.failure =
        "korvel-dot.so is neither in " + folder + " nor in " + folder + "../lib/korvel/";
    return module;
}

}  // namespace

DotRanks rankWithDot(const DotRequest& request) {
    static std::once_flag once;
    static Module module;
    std::call_once(once, [] { module = load(); });
    DotRanks ranks;
    if (module.entry == nullptr)
        ranks.errors = module.failure;
    else
        module.entry(&request, &ranks);
    return ranks;
}

}  // namespace korvel::picture
