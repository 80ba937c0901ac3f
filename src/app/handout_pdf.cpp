/*
 * Writes a handout's HTML to a file, as it stands or as PDF made by an external program. Both
 * writers open the target first, which empties it, so a target that cannot be opened is reported
 * before other work. The PDF writer then puts the HTML in a temporary file, starts the program
 * with its error stream sent to a second temporary file, waits for it, and turns its exit into
 * true or a message.
 */
#include "app/handout_pdf.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "network/system_error.h"

namespace korvel {

namespace {

// A file of its own in the temporary folder, removed when it goes.
class TemporaryFile {
  public:
    // mkstemps overwrites the six X's in place, so it needs a writable buffer ending in a zero,
    // and the suffix length to find them. On failure path_ stays empty, which the PDF writer tests
    // for.
    explicit TemporaryFile(const char* suffix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvel-handout-XXXXXX").string() + suffix;
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
        if (fd < 0) return;
        // mkstemps leaves the new file open; just the name is wanted, since a stream or the child
        // opens it again.
        close(fd);
        path_ = name.data();
    }
    ~TemporaryFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    // A copy would remove the same file a second time.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// What the program said last before it failed: its error, after any traceback.
std::string lastLine(const std::string& path) {
    // A file that cannot be opened or holds blank lines alone gives an empty string.
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
    return last;
}

std::string writeFailure(const std::string& path, const std::string& why, Language language) {
    return say(language, "Не удалось записать файл ", "Could not write the file ") +
           inQuotes(language, path) + ": " + why + ".";
}

// The file made empty for writing, or why not: a folder that is not there is
// said before any program runs.
bool openedForWriting(const std::string& path, std::string& message, Language language) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) return true;
    message = say(language, "Не удалось открыть файл ", "Could not open the file ") +
              inQuotes(language, path) + ": " + systemErrorText(errno, language) + ".";
    return false;
}

}  // namespace

std::string pdfWriterProgram() {
    const char* named = std::getenv("KORVEL_WEASYPRINT");
    return named != nullptr && *named != '\0' ? named : "weasyprint";
}

bool writeHandoutHtml(const std::string& html, const std::string& path, std::string& message,
                      Language language) {
    if (!openedForWriting(path, message, language)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << html;
    // Flushing here brings out a write error, such as a full disk, while it can still be reported;
    // the destructor would drop it.
    if (out.flush()) return true;
    message = writeFailure(path, systemErrorText(errno, language), language);
    return false;
}

bool writeHandoutPdf(const std::string& html, const std::string& path, std::string& message,
                     Language language) {
    if (!openedForWriting(path, message, language)) return false;
    // No empty or half-written file stays behind a failure.
    const auto fail = [&](const std::string& why) {
        std::remove(path.c_str());
        message = writeFailure(path, why, language);
        return false;
    };
    // Both files must outlive the child: it reads the one, and the other is read after it ends.
    // Their destructors remove them on each return below.
    TemporaryFile page(".html");
    TemporaryFile errors(".txt");
    if (page.path().empty() || errors.path().empty()) return fail(systemErrorText(errno, language));
    {
        // The inner block closes this stream before the program opens the page.
        std::ofstream out(page.path(), std::ios::binary);
        out << html;
        if (!out.flush()) return fail(systemErrorText(errno, language));
    }
    const std::string program = pdfWriterProgram();
    std::vector<std::string> args{program, "--quiet", "--encoding", "utf-8", page.path(), path};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The actions take place in the child, so this process keeps its own output streams.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.path().c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp may say a missing program itself or through the child's exit code 127.
    const std::string missing =
        say(language, "PDF пишет программа ", "PDF is written by the program ") + program +
        say(language, " (пакет weasyprint), а ее нет", " (package weasyprint), which is missing");
    if (spawned != 0) return fail(spawned == ENOENT ? missing : systemErrorText(spawned, language));
    int status = 0;
    // A signal may interrupt the wait without the child having ended, so EINTR means wait again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return fail(systemErrorText(errno, language));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return fail(missing);
    // Reached for another exit code or a death by signal; with nothing on the error stream a
    // general word stands in.
    const std::string said = lastLine(errors.path());
    return fail(program + ": " +
                (said.empty() ? std::string(say(language, "ошибка", "failed")) : said));
}

}  // namespace korvel
