/*
 * Keeps a file path, two flags and a RunMark, and answers from them whether the box has unsaved
 * work and where Save should write. opened(), saved() and savedCopy() take a fresh mark; later
 * questions compare the program's present state with it, so nothing has to be reported here while
 * a run goes on. The flag holdsReport_ describes the file, while reportInBox() asks the program
 * about the box.
 */
#include "app/file_session.h"

#include <utility>

#include "app/program.h"
#include "network/text_box.h"

namespace korvel {

FileSession::FileSession(const Program& program, const TextBox& box)
    : program_(program), box_(box) {}

RunMark FileSession::mark() const {
    return {box_.count(), program_.iteration(), program_.latestPass(),
            program_.checkedSinceChange()};
}

// Whether a line the program appended (a report, a check) still stands in the box.
bool FileSession::reportInBox() const { return program_.appendedLineStands(); }

void FileSession::opened(std::string path, bool reportSetAside) {
    file_ = std::move(path);
    holdsReport_ = reportSetAside;
    typed_ = false;
    saved_ = mark();
}

// Unlike savedCopy(), this also records whether the file now holds a report, since the path
// written to becomes the session's file.
void FileSession::saved(std::string path) {
    holdsReport_ = reportInBox();
    file_ = std::move(path);
    savedCopy();
}

void FileSession::savedCopy() {
    typed_ = false;
    saved_ = mark();
}

void FileSession::startedNew() { opened({}, false); }

// One level of undo: a second Clear overwrites what the first set aside. The path is moved out,
// and opened() then gives file_ a definite empty value.
void FileSession::cleared() {
    cleared_ = {std::move(file_), typed_, holdsReport_, saved_};
    opened({}, false);
}

void FileSession::clearUndone() {
    file_ = cleared_.file;
    typed_ = cleared_.typed;
    holdsReport_ = cleared_.holdsReport;
    saved_ = cleared_.saved;
}

// exchange() returns the old flag, so the first call after a reset gives true and later ones
// false.
bool FileSession::typedInBox() { return !std::exchange(typed_, true); }

std::string FileSession::fileName() const {
    const std::size_t slash = file_.find_last_of('/');
    return slash == std::string::npos ? file_ : file_.substr(slash + 1);
}

std::string FileSession::networkName() const {
    if (file_.empty()) return "network";
    std::string name = fileName();
    // Only the last suffix goes: "net.v2.txt" gives "net.v2".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

// A box without the program's lines matches its file, unless that file held a
// report the box no longer shows: then Save would lose it.
bool FileSession::unsavedReport() const {
    return (reportInBox() || holdsReport_) && mark() != saved_;
}

bool FileSession::savesInPlace() const {
    return !file_.empty() && (!reportInBox() || holdsReport_);
}

std::string FileSession::suggestedName(Language language) const {
    const bool report = reportInBox();
    if (file_.empty())
        return report ? say(language, "отчет.txt", "report.txt")
                      : say(language, "сеть.txt", "network.txt");
    // With "net.txt" holding only the network, a report in the box leads to "net-report.txt" in
    // English.
    if (!report || holdsReport_) return fileName();
    return networkName() + say(language, "-отчет.txt", "-report.txt");
}

}  // namespace korvel
