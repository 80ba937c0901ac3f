#include "cli/link.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "cli/output.h"
#include "network/file_loader.h"
#include "network/network_reader.h"
#include "network/text_box.h"

namespace korvel::cli {

std::string installedPage() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return installedPageAddress(error ? std::string("/usr/bin") : program.parent_path().string());
}

int printLink(const std::string& path, const std::string& pageAddress, const LinkSettings& settings,
              Language language, Limits limits) {
    const LoadedFile file = loadFile(path, language);
    if (!file.ok) {
        std::cerr << file.message << '\n';
        return 2;
    }
    // A link is for others to open: one to a network the reader refuses is not made.
    MemoryTextBox box;
    box.setText(file.text);
    Network<double> precise;
    Network<float> single;
    const ReadResult read = settings.precision == Precision::precise
                                ? readNetwork(box, precise, language, limits)
                                : readNetwork(box, single, language, limits);
    if (!read.ok) {
        std::cerr << read.message << '\n';
        return 2;
    }
    const std::string link = networkLink(pageAddress, file.text, settings) + '\n';
    std::fwrite(link.data(), 1, link.size(), stdout);
    std::string failure;
    if (!standardOutputWritten(failure, language)) {
        std::cerr << failure << '\n';
        return 4;
    }
    return 0;
}

}  // namespace korvel::cli
