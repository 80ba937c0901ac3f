// The window's side of the file session: the open and save dialogs' starts,
// writing the box with QSaveFile, the recent files, the title with its [*].
// What the file is and whether its text is saved is the FileSession's.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/file_session.h"
#include "network/outcome.h"

class QMainWindow;
class QMenu;
class QMimeData;
class QPlainTextEdit;

namespace korvel {
class MemoTextBox;
class Program;
struct RememberedWindow;
}  // namespace korvel

class FileCommands final : public QObject {
    Q_OBJECT

  public:
    // The window's dialogs, asked at the time of the command (tests replace them).
    struct Dialogs {
        std::function<QString(const QString& start)> chooseOpenFile;
        std::function<QString(const QString& start)> chooseSaveFile;
        std::function<void(const QString& text)> showMessage;
    };

    FileCommands(QMainWindow& window, const korvel::Program& program, korvel::MemoTextBox& box,
                 QPlainTextEdit& reportEdit, Dialogs dialogs);

    korvel::FileSession& session() { return session_; }
    const korvel::FileSession& session() const { return session_; }
    // "Недавние файлы": filled from the remembered list and kept up to date.
    void attachRecentMenu(QMenu& menu);

    // The file the user chose to open, empty for Cancel.
    QString chooseFileToOpen();
    // The folder of a file about to be opened is where the next dialog starts.
    void opening(const QString& path);
    // The file's text is in the box, read or refused (`result`).
    void opened(const QString& path, const korvel::Outcome& result);
    void cleared();
    void clearUndone();
    void startedNew();
    // In place where the file holds what the box holds, else Save as.
    bool save();
    bool saveAs();
    // The dialog's start for a file named `name` in the folder saved to last.
    QString inSaveFolder(const QString& name) const;
    // Asks for a file, starting at `name` in the save folder, and writes `text` there.
    void saveCopy(const QString& name, const std::function<QString()>& text);
    // A file the window saved beside the box (a picture, a table): its folder is the next start.
    void savedBeside(const QString& path);
    // The name of the network: the opened file's without its suffix.
    QString networkName() const;
    // The title's [*] follows the unsaved work.
    void showModified();

    void restore(const korvel::RememberedWindow& remembered);
    void remember(korvel::RememberedWindow& state) const;

    // The local file dropped, or empty.
    static QString droppedFile(const QMimeData* data);

  signals:
    // A recent file chosen: opened as the dialog's would be.
    void openRequested(const QString& path);

  private:
    bool writeTo(const QString& path);
    // Writes `text` to `path`; whether it was, a message said where it was not.
    bool write(const QString& path, const QByteArray& text);
    bool refused(const QString& path);
    QString saveFolder() const;
    void showTitle();
    void addRecent(const QString& path);
    void fillRecentMenu();

    QMainWindow& window_;
    korvel::MemoTextBox& box_;
    QPlainTextEdit& reportEdit_;
    Dialogs dialogs_;
    korvel::FileSession session_;
    QMenu* recentMenu_ = nullptr;
    QString lastDirectory_;
    QString saveFolder_;  // where the last file was saved
    QStringList recent_;
};
