/*
 * Carries out the window's file work: choosing paths, writing the report's text, and keeping the
 * title, the modified mark and the recent list in step. The session holds which file is open and
 * whether work is unsaved, so each change is told to it first and the title and mark are then read
 * back from it. The folders last opened from and last saved to are kept apart, and both pass
 * through restore and remember. A recent entry does not open its file but emits openRequested.
 */
#include "gui/file_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

#include "gui/install_paths.h"
#include "gui/memo_text_box.h"
#include "gui/qt_translations.h"
#include "gui/save_target.h"
#include "gui/window_settings.h"

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

std::string absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath().toStdString();
}

}  // namespace

// The window becomes the parent and deletes this object. The window and the report edit are held
// by reference and must outlive its use.
FileCommands::FileCommands(QMainWindow& window, const korvel::Program& program,
                           korvel::MemoTextBox& box, QPlainTextEdit& reportEdit, Dialogs dialogs)
    : QObject(&window),
      window_(window),
      box_(box),
      reportEdit_(reportEdit),
      dialogs_(std::move(dialogs)),
      session_(program, box) {
    showTitle();
}

// Until a menu is attached, fillRecentMenu does nothing, so restore may run before or after this
// call.
void FileCommands::attachRecentMenu(QMenu& menu) {
    recentMenu_ = &menu;
    fillRecentMenu();
}

QString FileCommands::chooseFileToOpen() {
    const QString start = lastDirectory_.isEmpty() ? korvel::openDialogStart() : lastDirectory_;
    return dialogs_.chooseOpenFile(start);
}

// Only the folder changes here; the session, the title and the recent list wait for opened.
void FileCommands::opening(const QString& path) { lastDirectory_ = QFileInfo(path).absolutePath(); }

void FileCommands::opened(const QString& path, const korvel::Outcome& result) {
    // A report set aside came from the file: the next run's goes back in its place.
    session_.opened(absolute(path), result.ok && !result.message.empty());
    showTitle();
    addRecent(path);
    showModified();
}

void FileCommands::cleared() {
    session_.cleared();
    showTitle();
    showModified();
}

void FileCommands::clearUndone() {
    session_.clearUndone();
    showTitle();
    showModified();
}

void FileCommands::startedNew() {
    session_.startedNew();
    showTitle();
    showModified();
}

// True means the text was written. A cancelled choice, a refused target and a failed write all
// give false.
bool FileCommands::save() {
    if (!session_.savesInPlace()) return saveAs();
    return writeTo(fromUtf8(session_.file()));
}

bool FileCommands::saveAs() {
    const QString path = dialogs_.chooseSaveFile(
        inSaveFolder(fromUtf8(session_.suggestedName(korvel::currentLanguage()))));
    // The order matters: an empty path is a cancelled choice and ends without a message, and a
    // refused target is never opened for writing.
    if (path.isEmpty() || refused(path) || !writeTo(path)) return false;
    savedBeside(path);
    return true;
}

bool FileCommands::writeTo(const QString& path) {
    box_.flush();
    // A failed write returns before the session is told, so the title, the mark and the recent
    // list stay as they were.
    if (!write(path, reportEdit_.toPlainText().toUtf8())) return false;
    session_.saved(absolute(path));
    showTitle();
    showModified();
    addRecent(path);
    return true;
}

// The text is asked for only once a path is chosen and accepted, so cancelling never builds it.
// The session is not told: the copy does not become the open file, and unsaved work stays unsaved.
void FileCommands::saveCopy(const QString& name, const std::function<QString()>& text) {
    const QString path = dialogs_.chooseSaveFile(inSaveFolder(name));
    if (path.isEmpty() || refused(path)) return;
    if (write(path, text().toUtf8())) savedBeside(path);
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure normally
// leaves an existing file with its old content.
bool FileCommands::write(const QString& path, const QByteArray& text) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The result needs no test here, since commit fails if an earlier write did.
        file.write(text);
        if (file.commit()) return true;
    }
    dialogs_.showMessage(tr("Не удалось сохранить файл «%1»: %2.")
                             .arg(QDir::toNativeSeparators(path), korvel::systemErrorText(file)));
    return false;
}

// A device or a pipe is never written over: said, and not saved.
bool FileCommands::refused(const QString& path) {
    const QString why = korvel::refusedSaveTarget(path);
    if (why.isEmpty()) return false;
    dialogs_.showMessage(why);
    return true;
}

// Reached only after a successful write to a chosen path; saving in place leaves the folder alone.
void FileCommands::savedBeside(const QString& path) {
    saveFolder_ = QFileInfo(path).absolutePath();
}

QString FileCommands::inSaveFolder(const QString& name) const {
    return QDir(saveFolder()).filePath(name);
}

// The last folder saved to, else the user's documents: never the samples'
// folder, which is often read-only once installed.
QString FileCommands::saveFolder() const {
    if (!saveFolder_.isEmpty()) return saveFolder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder serves when the system names no documents folder or the one named does not
    // exist.
    return documents.isEmpty() || !QFileInfo(documents).isDir() ? QDir::homePath() : documents;
}

QString FileCommands::networkName() const { return fromUtf8(session_.networkName()); }

// Qt shows its modified mark at "[*]", so both titles must contain it for setWindowModified to
// have an effect.
void FileCommands::showTitle() {
    window_.setWindowTitle(
        session_.file().empty()
            ? QStringLiteral("Korvel[*]")
            : QStringLiteral("Korvel — %1[*]").arg(fromUtf8(session_.fileName())));
}

void FileCommands::showModified() { window_.setWindowModified(session_.unsavedWork()); }

void FileCommands::restore(const korvel::RememberedWindow& remembered) {
    lastDirectory_ = remembered.folder;
    saveFolder_ = remembered.saveFolder;
    recent_ = remembered.recent;
    fillRecentMenu();
}

void FileCommands::remember(korvel::RememberedWindow& state) const {
    state.folder = lastDirectory_;
    state.saveFolder = saveFolder_;
    state.recent = recent_;
}

// A path already listed moves to the front instead of appearing twice. With eight listed,
// reopening the third keeps eight; a new one makes nine, and the oldest is dropped.
void FileCommands::addRecent(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent_.removeAll(absolute);
    recent_.prepend(absolute);
    while (recent_.size() > 8) recent_.removeLast();
    fillRecentMenu();
}

void FileCommands::fillRecentMenu() {
    if (recentMenu_ == nullptr) return;
    recentMenu_->clear();
    for (const QString& path : recent_) {
        QAction* item = recentMenu_->addAction(QFileInfo(path).fileName());
        item->setToolTip(QDir::toNativeSeparators(path));
        // The path is captured by value because the list it comes from changes with the next
        // addRecent.
        connect(item, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    recentMenu_->setEnabled(!recent_.isEmpty());
}

// Only the first address counts: for a web link followed by a local file the result is empty, and
// of three local files the first is taken.
QString FileCommands::droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}
