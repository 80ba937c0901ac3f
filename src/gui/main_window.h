// The main window: the handlers, each one command of the Program, and the
// wiring of its parts (the control column, the run slicer, the picture panel).
// The window only shows what the Program did: it redraws when the Program
// signals a change.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "app/program.h"
#include "gui/memo_text_box.h"

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class ControlColumn;
class PassPanel;
class PicturePanel;
class RunSlicer;
class StatusLine;

class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Asks for a file to open or to save as, starting at a directory or a
    // preset file; an empty name means Cancel. Replaceable so that tests need no dialog.
    using FileChooser = std::function<QString(QWidget* parent, const QString& start)>;
    FileChooser chooseOpenFile;
    FileChooser chooseSaveFile;
    std::function<void(QWidget* parent, const QString& text)> showMessage;
    // Exit with typed changes that were not saved: whether to leave all the same.
    std::function<bool(QWidget* parent)> confirmDiscard;

    // Open without the dialog: the command line and a dropped file.
    void openFile(const QString& path);
    // Opens the file once the window is shown (after the activation cleared it).
    void openWhenShown(const QString& path);

    // A run to the end gives the event loop a turn after this many passes or
    // a few milliseconds, whichever comes first.
    void setPassesPerSlice(int passes);
    bool running() const;
    const korvel::Program& program() const { return *program_; }
    korvel::MemoTextBox& textBox() { return *box_; }

    void FormActivate();
    void Button1Click();  // Clear
    void Button2Click();  // Continue; "Стоп" while a run is under way
    void Button3Click();  // Repeat
    void Button5Click();  // the optimality and balance check
    void N3Click();       // Open
    void N4Click();       // Exit
    void backClick();     // Back: the last pass taken back
    void saveAsClick();
    void repeatPreciseClick();
    void compareWithLpClick();  // "Сравнить с ЛП"
    void stopRun();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTextBox(QWidget* parent);
    void buildMenu();
    void buildStatusBar();
    void wireKeys();
    void restoreRemembered();
    void remember();
    void refresh();
    // Before every command: what the last one refused is no longer current.
    void beginCommand();
    void showRejection(const korvel::Outcome& result);
    void setFile(const QString& path);
    QString startFolder() const;
    QString suggestedSaveName() const;

    QPlainTextEdit* Memo1 = nullptr;
    ControlColumn* column_ = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* saveAs_ = nullptr;
    QAction* continue_ = nullptr;
    QAction* repeat_ = nullptr;
    QAction* check_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* precise_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    QPushButton* repeatPrecise_ = nullptr;
    RunSlicer* slicer_ = nullptr;
    PicturePanel* picture_ = nullptr;
    PassPanel* passes_ = nullptr;
    QAction* back_ = nullptr;

    std::unique_ptr<korvel::MemoTextBox> box_;
    std::unique_ptr<korvel::Program> program_;

    bool activated_ = false;
    int notices_ = 0;  // how often the program has announced a change
    QString pendingOpen_;
    QByteArray rememberedSplitter_;
    QString lastDirectory_;
    QString file_;     // the file the text was opened from or saved to
    QString refusal_;  // what the last command refused, until the next command
};
