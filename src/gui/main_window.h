// The main window: the controls and their handlers. Every handler is one
// command of the Program; the window only shows what the Program did.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "app/program.h"
#include "gui/memo_text_box.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class NetworkView;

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

    // Open without the dialog: the command line and a dropped file.
    void openFile(const QString& path);
    // Opens the file once the window is shown (after the activation cleared it).
    void openWhenShown(const QString& path);

    // A run to the end gives the event loop a turn after this many passes or
    // a few milliseconds, whichever comes first.
    void setPassesPerSlice(int passes) { passesPerSlice_ = passes; }
    bool running() const { return running_; }
    const korvel::Program& program() const { return *program_; }
    korvel::MemoTextBox& textBox() { return *box_; }

    void FormActivate();
    void Button1Click();  // Clear
    void Button2Click();  // Continue; "Стоп" while a run is under way
    void Button3Click();  // Repeat
    void Button5Click();  // the optimality and balance check
    void N3Click();       // Open
    void N4Click();       // Exit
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
    class FormControls;

    void buildControls();
    void buildMenu();
    void runSlice();
    void endRun();
    void refresh();
    void showRejection(const korvel::Outcome& result);
    void buildPicture();
    void exportPicture(const QString& suffix);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* modeButtons_ = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* saveAs_ = nullptr;
    QAction* precise_ = nullptr;
    QAction* stop_ = nullptr;
    QLabel* precisionLabel_ = nullptr;
    QLabel* warning_ = nullptr;
    QPushButton* repeatPrecise_ = nullptr;
    QTimer* runTimer_ = nullptr;
    NetworkView* networkView_ = nullptr;

    std::unique_ptr<korvel::MemoTextBox> box_;
    std::unique_ptr<FormControls> controls_;
    std::unique_ptr<korvel::Program> program_;

    bool activated_ = false;
    bool running_ = false;
    int passesPerSlice_ = 0;  // 0: only the time budget
    QString pendingOpen_;
    QString lastDirectory_;
};
