// The file session through a user's day: open, type, run, save, take back,
// clear and undo, each step's unsaved state, Save as's name and Save's way.
#include "app/file_session.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/program.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;

const char* const network = "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n";

// The program and the session share one box. Members are built in the order declared, and the
// program needs the box and the controls, the session the program and the box, so that order must
// stay.
struct Desk {
    MemoryTextBox box;
    FakeControls controls;
    Program program{box, controls};
    FileSession files{program, box};

    Desk() { program.activate(); }
    // The program reads the text first, because its outcome tells the session what the file holds.
    // A read that succeeds with a message passes true, and a later run shows the difference:
    // old.txt is then saved in place, while net.txt gives way to net-report.txt.
    void open(const char* path, const char* text = network) {
        const Outcome result = program.openText(text);
        files.opened(path, result.ok && !result.message.empty());
    }
    void type() {
        box.add("");
        files.typedInBox();
    }
};

// An action and what the session must answer right after it. The steps of a walk build on each
// other, so moving or dropping one changes what the later ones should expect.
struct Step {
    const char* what;
    std::function<void(Desk&)> act;
    bool unsavedWork;
    bool unsavedReport;
    const char* russianName;  // what Save as suggests
    const char* englishName;
    // False while the box has no file, and also once a run has added a report to a box whose file
    // holds only the network.
    bool savesInPlace;
};

// The checks are EXPECT, so a failed step is traced by its name and the walk goes on; later
// failures may only follow from the first.
void walk(Desk& desk, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(desk);
        EXPECT_EQ(desk.files.unsavedWork(), step.unsavedWork);
        EXPECT_EQ(desk.files.unsavedReport(), step.unsavedReport);
        EXPECT_EQ(desk.files.suggestedName(Language::russian), step.russianName);
        EXPECT_EQ(desk.files.suggestedName(Language::english), step.englishName);
        EXPECT_EQ(desk.files.savesInPlace(), step.savesInPlace);
    }
}

TEST(FileSession, ANetworkFileThroughRunsSavesAndClear) {
    Desk desk;
    const auto run = [](Desk& d) { d.program.continuePress(); };
    walk(desk, {
                   {"nothing yet", [](Desk&) {}, false, false, "сеть.txt", "network.txt", false},
                   {"opened", [](Desk& d) { d.open("/home/u/net.txt"); }, false, false, "net.txt",
                    "net.txt", true},
                   {"typed", [](Desk& d) { d.type(); }, true, false, "net.txt", "net.txt", true},
                   {"saved in place", [](Desk& d) { d.files.saved("/home/u/net.txt"); }, false,
                    false, "net.txt", "net.txt", true},
                   {"read again", [](Desk& d) { d.program.repeat(); }, false, false, "net.txt",
                    "net.txt", true},
                   {"ran", run, true, true, "net-отчет.txt", "net-report.txt", false},
                   {"checked", [](Desk& d) { d.program.check(); }, true, true, "net-отчет.txt",
                    "net-report.txt", false},
                   // The box is the file's again: nothing to save.
                   {"backed to 0", [](Desk& d) { d.program.back(); }, false, false, "net.txt",
                    "net.txt", true},
                   {"ran again", run, true, true, "net-отчет.txt", "net-report.txt", false},
                   // The report's file holds the report: Save writes there from now on.
                   {"saved as the report", [](Desk& d) { d.files.saved("/home/u/run.txt"); }, false,
                    false, "run.txt", "run.txt", true},
                   {"ran on", run, true, true, "run.txt", "run.txt", true},
                   {"saved", [](Desk& d) { d.files.saved(d.files.file()); }, false, false,
                    "run.txt", "run.txt", true},
                   {"cleared",
                    [](Desk& d) {
                        // Clearing takes two calls: the program clears the box, and the session
                        // lets go of its file, which turns the suggested name back to network.txt.
                        d.program.clear();
                        d.files.cleared();
                    },
                    false, false, "сеть.txt", "network.txt", false},
                   {"clear undone",
                    [](Desk& d) {
                        // Both are told of the undo as well. The file run.txt comes back with
                        // nothing unsaved, because the report had been saved before the clear.
                        d.program.undoClear();
                        d.files.clearUndone();
                    },
                    false, false, "run.txt", "run.txt", true},
                   // The file holds a report the box no longer shows: Save would lose it.
                   {"read again", [](Desk& d) { d.program.repeat(); }, true, true, "run.txt",
                    "run.txt", true},
                   {"new network", [](Desk& d) { d.files.startedNew(); }, false, false, "сеть.txt",
                    "network.txt", false},
               });
}

TEST(FileSession, AReportSavedWithItsFileAndTextWithNoFile) {
    {
        // The file's report was taken out of the box: the next run's goes back there.
        Desk saved;
        // This desk only makes the text of a report. Its session is told of no file, and its box
        // supplies what the second desk opens.
        saved.program.openText(network);
        saved.program.continuePress();
        const std::string text = saved.box.text();
        Desk desk;
        walk(desk, {
                       {"opened a report", [&](Desk& d) { d.open("/r/old.txt", text.c_str()); },
                        false, false, "old.txt", "old.txt", true},
                       {"ran", [](Desk& d) { d.program.continuePress(); }, true, true, "old.txt",
                        "old.txt", true},
                   });
    }
    {
        Desk desk;
        walk(desk, {
                       {"typed", [](Desk& d) { d.type(); }, true, false, "сеть.txt", "network.txt",
                        false},
                       {"read and ran",
                        [](Desk& d) {
                            // The program reads the text but the session is given no path, so
                            // there is no file name to build on and the suggestion is plain
                            // report.txt.
                            d.program.openText(network);
                            d.program.continuePress();
                        },
                        true, true, "отчет.txt", "report.txt", false},
                       // A download: the box is saved, and still has no file of its own.
                       {"saved a copy", [](Desk& d) { d.files.savedCopy(); }, false, false,
                        "отчет.txt", "report.txt", false},
                       {"ran on", [](Desk& d) { d.program.continuePress(); }, true, true,
                        "отчет.txt", "report.txt", false},
                   });
        // Saving a copy clears both unsaved flags but must not give the session a file, or Save
        // would have a place to write to.
        EXPECT_EQ(desk.files.file(), "");
    }
}

// Typing is news once after each open, save or Clear; undoing Clear brings back
// the typing Clear found.
TEST(FileSession, TypingIsToldOnceAndComesBackWithClearsUndo) {
    Desk desk;
    desk.open("/a/net.txt");
    EXPECT_TRUE(desk.files.typedInBox());
    EXPECT_FALSE(desk.files.typedInBox());
    // Clear drops both the typed flag and the path, so the next typing is news again although
    // nothing was opened or saved in between.
    desk.program.clear();
    desk.files.cleared();
    EXPECT_FALSE(desk.files.typed());
    EXPECT_EQ(desk.files.file(), "");
    EXPECT_TRUE(desk.files.typedInBox());
    desk.program.undoClear();
    desk.files.clearUndone();
    EXPECT_TRUE(desk.files.typed());
    EXPECT_EQ(desk.files.file(), "/a/net.txt");
    desk.files.saved("/a/net.txt");
    EXPECT_FALSE(desk.files.typed());
    EXPECT_TRUE(desk.files.typedInBox());
}

TEST(FileSession, NamesOfTheFileAndItsNetwork) {
    // Only an empty path falls back to the word network. A file named .txt is all extension, so
    // its network name is empty and no fallback steps in.
    const struct {
        const char* file;
        const char* fileName;
        const char* networkName;
    } cases[] = {
        {"", "", "network"},
        {"/home/u/example.txt", "example.txt", "example"},
        {"/home/u.d/a.b.txt", "a.b.txt", "a.b"},  // the last dot only, never the folder's
        {"/home/u/noext", "noext", "noext"},
        {"/home/u/.txt", ".txt", ""},
        {"сеть.txt", "сеть.txt", "сеть"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Desk desk;
        desk.files.opened(c.file, false);
        EXPECT_EQ(desk.files.fileName(), c.fileName);
        EXPECT_EQ(desk.files.networkName(), c.networkName);
    }
}

}  // namespace
}  // namespace korvel
