// The window under test with its dialogs answered: the open and save dialogs
// answer `chosen` and `saveAs`, and messages are collected instead of shown.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/program.h"
#include "gui/main_window.h"
#include "network/text_box.h"

namespace fixture {

inline const QString samples = QStringLiteral(KORVEL_SAMPLES);
inline const QString testData = QStringLiteral(KORVEL_TEST_DATA);

template <typename T>
T* child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no control %s", name);
    return found;
}

// The text box after the core's commands, pressed without any window.
inline std::vector<std::string> coreRun(const QString& file, korvel::RunMode mode, bool results,
                                        int presses, bool check) {
    korvel::MemoryTextBox box;
    korvel::FixedControls controls(results, mode);
    korvel::Program program(box, controls);
    program.setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    program.activate();
    program.open(QFile::encodeName(file).toStdString());
    for (int i = 0; i < presses; ++i) program.continuePress();
    if (check) program.check();
    return box.lines();
}

inline QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", name);
    return path;
}

// The windows of the tests remember into a folder of their own, never into the user's
// configuration.
inline void sandboxSettings() {
    static QTemporaryDir folder;
    static const bool once = [] {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)once;
}

// A window as a new user first sees it: nothing remembered from an earlier one.
inline void freshSettings() {
    sandboxSettings();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("korvel"),
              QStringLiteral("korvel"))
        .clear();
}

enum class Remembered { forget, keep };

struct Settings {
    explicit Settings(Remembered remembered) {
        if (remembered == Remembered::forget)
            freshSettings();
        else
            sandboxSettings();
    }
};

struct Window : Settings {
    MainWindow form;
    QString chosen;          // what the open dialog answers
    QString saveAs;          // what the save dialog answers
    QStringList starts;      // where the open dialog started
    QStringList saveStarts;  // what the save dialog suggested
    QStringList messages;

    QStringList discardQuestions;
    QStringList workQuestions;  // asked at Open and "Новая сеть"
    MainWindow::Leave answer = MainWindow::Leave::discard;  // the answer to the question at Exit

    explicit Window(Remembered remembered = Remembered::forget) : Settings(remembered) {
        form.askBeforeLeaving = [this](QWidget*) {
            discardQuestions << form.windowTitle();
            return answer;
        };
        // Open and "Новая сеть" over a run or typing go on without saving.
        form.askBeforeOpen = [this](QWidget*) {
            workQuestions << form.windowTitle();
            return MainWindow::Leave::discard;
        };
        form.askBeforeNew = form.askBeforeOpen;
        form.chooseOpenFile = [this](QWidget*, const QString& start) {
            starts << start;
            return chosen;
        };
        form.chooseSaveFile = [this](QWidget*, const QString& start) {
            saveStarts << start;
            return saveAs;
        };
        form.showMessage = [this](QWidget*, const QString& text) { messages << text; };
        form.show();
    }
    template <typename T>
    T* find(const char* name) {
        return child<T>(form, name);
    }
    QPushButton* button(const char* name) { return child<QPushButton>(form, name); }
    QLabel* label(const char* name) { return child<QLabel>(form, name); }
    QAction* action(const char* name) { return child<QAction>(form, name); }
    QPlainTextEdit* memo() { return child<QPlainTextEdit>(form, "reportEdit"); }
    void open(const QString& path) {
        chosen = path;
        action("openAction")->trigger();
    }
    void setMode(korvel::RunMode item) {
        child<QGroupBox>(form, "modeGroup")
            ->findChildren<QRadioButton*>()
            .at(static_cast<int>(item))
            ->click();
    }
    void press() { button("continueButton")->click(); }
    // Lets the event loop run slices of a run until the counter reaches `iteration`.
    void waitForIteration(int iteration) {
        for (int turn = 0; turn < 100000 && form.program().iteration() < iteration; ++turn)
            QCoreApplication::processEvents();
    }
    void runToEnd() {
        setMode(korvel::RunMode::toEnd);
        press();
        QTRY_VERIFY_WITH_TIMEOUT(!form.running(), 20000);
    }
    // The box as the program reads it, and as the widget shows it.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (int i = 0; i < form.textBox().count(); ++i) out.push_back(form.textBox().line(i));
        return out;
    }
    std::vector<std::string> shown() {
        return korvel::splitLines(memo()->toPlainText().toStdString());
    }
    // The title as the window manager shows it.
    QString title() {
        QString text = form.windowTitle();
        return text.replace(QStringLiteral("[*]"),
                            form.isWindowModified() ? QStringLiteral("*") : QString());
    }
};

}  // namespace fixture
