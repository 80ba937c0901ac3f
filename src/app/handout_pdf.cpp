#include "app/handout_pdf.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace korvel {

namespace {

// A file of its own in the temporary folder, removed when it goes.
class TemporaryFile {
  public:
    explicit TemporaryFile(const char* suffix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvel-handout-XXXXXX").string() + suffix;
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
        if (fd < 0) return;
        close(fd);
        path_ = name.data();
    }
    ~TemporaryFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string firstLines(const std::string& path, int most) {
    std::ifstream in(path);
    std::string line, text;
    for (int n = 0; n < most && std::getline(in, line); ++n) text += (n > 0 ? " " : "") + line;
    return text;
}

}  // namespace

std::string pdfWriterProgram() {
    const char* named = std::getenv("KORVEL_WEASYPRINT");
    return named != nullptr && *named != '\0' ? named : "weasyprint";
}

bool writeHandoutPdf(const std::string& html, const std::string& path, std::string& message,
                     Language language) {
    const auto fail = [&](const std::string& why) {
        message = path + ": " + why;
        return false;
    };
    TemporaryFile page(".html");
    TemporaryFile errors(".txt");
    if (page.path().empty() || errors.path().empty())
        return fail(
            say(language, "нет места для временного файла", "no room for a temporary file"));
    {
        std::ofstream out(page.path(), std::ios::binary);
        out << html;
        if (!out.flush())
            return fail(say(language, "не удалось записать временный файл",
                            "the temporary file could not be written"));
    }
    const std::string program = pdfWriterProgram();
    std::vector<std::string> args{program, "--quiet", "--encoding", "utf-8", page.path(), path};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.path().c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return fail(
            std::string(say(language, "PDF пишет программа ", "PDF is written by the program ")) +
            program +
            say(language, " (пакет weasyprint), ее не удалось запустить: ",
                " (package weasyprint), which could not be started: ") +
            std::strerror(spawned));
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return fail(std::strerror(errno));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::string why = firstLines(errors.path(), 3);
    // posix_spawnp reports a missing program through the child's exit code 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        why = std::string(say(language, "нет программы ", "no program ")) + program +
              say(language, " (пакет weasyprint)", " (package weasyprint)");
    if (why.empty())
        why = std::string(program) + say(language, " закончилась с ошибкой", " failed");
    return fail(why);
}

}  // namespace korvel
