// The file behind the text box, as every front keeps it: its name, whether the
// text was typed since it was opened or saved, whether a run's report since is
// unsaved, what Save as suggests and whether Save writes in place. The fronts
// keep only their side of it: dialogs and writing (the window), downloads and
// the browser's storage (the page).
#pragma once

#include <string>

#include "network/language.h"

namespace korvel {

class Program;
class TextBox;

// The run's state when the box was last opened or saved: a run since is unsaved work.
struct RunMark {
    int lines = 0;
    int iteration = 0;
    int latestPass = -1;
    bool checked = false;
    bool operator==(const RunMark&) const = default;
};

class FileSession {
  public:
    // The program and the box whose state the session marks; both outlive it.
    FileSession(const Program& program, const TextBox& box);

    // A file's text is in the box, read or refused. `reportSetAside`: the file
    // held a report that the program took out of the box, so that the next
    // run's report goes back in its place (Save writes in place then).
    void opened(std::string path, bool reportSetAside);
    // The box was written to `path`, which is the file from now on.
    void saved(std::string path);
    // A copy of the box was saved under a name of the user's choosing (the
    // page's download): the box counts as saved, the file stays what it was.
    void savedCopy();
    // "Новая сеть": a template with no file.
    void startedNew();
    // Clear: the file and the typing are set aside for clearUndone().
    void cleared();
    // The file, the typing and the saved state as Clear found them.
    void clearUndone();
    // The user changed the box's text; whether that is news (the first change
    // since the text was opened, saved or cleared).
    bool typedInBox();

    // The file the text was opened from or saved to, as the front named it;
    // empty for none.
    const std::string& file() const { return file_; }
    // Its name without the folder.
    std::string fileName() const;
    // The name of the network: the file's without its suffix, "network" for none.
    std::string networkName() const;
    bool typed() const { return typed_; }
    // A run, a check or Back changed the box's report since it was opened or saved.
    bool unsavedReport() const;
    // Typed text or a report not saved: what Exit, Open and "Новая сеть" ask about.
    bool unsavedWork() const { return typed_ || unsavedReport(); }
    // Whether Save writes to the file: there is one, and it holds what the box
    // holds (a network file keeps its network; a report goes to a file of its own).
    bool savesInPlace() const;
    // What Save as suggests, without a folder: the file's name while the box
    // holds only the network, "name-отчет.txt" once a report follows it.
    std::string suggestedName(Language language) const;

  private:
    RunMark mark() const;
    bool reportInBox() const;

    const Program& program_;
    const TextBox& box_;
    std::string file_;
    bool typed_ = false;
    bool holdsReport_ = false;  // the file was saved or opened with a report in it
    RunMark saved_;
    struct SetAside {
        std::string file;
        bool typed = false;
        bool holdsReport = false;
        RunMark saved;
    };
    SetAside cleared_;
};

}  // namespace korvel
