// The main window: one QAction per command, made in createActions(), each
// handler one call of the Program, and the wiring of the window's parts (the
// control column, the run slicer, the picture panel). The window only shows
// what the Program did: it redraws when the Program signals a change.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/exercise.h"
#include "app/program.h"
#include "gui/ends_dialog.h"
#include "gui/memo_text_box.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class ControlColumn;
class FileCommands;
class HandoutPrint;
class LanguageMenu;
class PassPanel;
class PracticePanel;
class NetworkEditor;
class PicturePanel;
class PictureEditing;
class ReportLanguageMenu;
class RunSlicer;
class StatusLine;

class MainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Asks for a file to open or to save as, starting at a directory or a
    // preset file; an empty name means Cancel. Replaceable so that tests need no dialog.
    using FileChooser = std::function<QString(QWidget* parent, const QString& start)>;
    FileChooser chooseOpenFile;
    FileChooser chooseSaveFile;
    std::function<void(QWidget* parent, const QString& text)> showMessage;
    // Exit with typed changes that were not saved: save first, leave without
    // saving, or stay.
    enum class Leave { save, discard, cancel };
    std::function<Leave(QWidget* parent)> askBeforeLeaving;
    // "Новая сеть" over typed changes that were not saved: save first, drop them, or stay.
    std::function<Leave(QWidget* parent)> askBeforeNew;
    // Open (the dialog, a recent file, a dropped one) over unsaved work: the same answers.
    std::function<Leave(QWidget* parent)> askBeforeOpen;
    // "Новое упражнение…": the order of an exercise, none when cancelled.
    std::function<std::optional<korvel::ExerciseOrder>(QWidget* parent)> chooseExercise;
    // A CSV list that names no source, sink or resource: the three, none when cancelled.
    std::function<std::optional<korvel::gui::NetworkEnds>(QWidget* parent)> chooseEnds;
    // Typed text or a report not saved since: what Exit, Open and "Новая сеть" ask about.
    bool unsavedWork() const;

    // Open without the dialog: the command line and a dropped file.
    void openFile(const QString& path);
    // Opens the file once the window is shown (after the activation cleared it).
    void openWhenShown(const QString& path);

    // A run to the end gives the event loop a turn after this many passes or
    // a few milliseconds, whichever comes first.
    void setPassesPerSlice(int passes);
    bool running() const;
    // The size the window opens at on a screen with `available` room: the
    // original window's at least, most of a larger screen.
    static QSize openingSize(const QSize& available, const QSize& original);
    const korvel::Program& program() const { return *program_; }
    korvel::MemoTextBox& textBox() { return *box_; }

    // The commands, each behind one action.
    void activateOnce();   // the window is first shown
    void clearText();      // "Очистить"
    void continueRun();    // "Продолжить"; stops a run under way
    void repeatRead();     // "Повторить": read the text box again
    void checkSolution();  // the optimality and balance check
    void chooseAndOpen();  // "Открыть"
    void exitProgram();    // "Выход"
    void goBack();         // "Назад": the last pass taken back
    bool save();           // in place, or as a new file when the text has none
    bool saveAs();
    void saveTableCsv();
    void undoClear();
    void showLatestPass();
    void repeatInDouble();
    void compareWithLp();  // "Сравнить с ЛП"
    void showHelp();       // the help page (F1)
    void stopRun();
    void newNetwork();   // "Новая сеть": a small network from a template
    void newExercise();  // "Новое упражнение…": a network to an order
    NetworkEditor* networkEditor() const { return network_; }
    PracticePanel* practicePanel() const { return practice_; }
    PictureEditing* pictureEditing() const { return pictureEditing_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A CSV list, a JSON network or DIMACS lines: read into the network text it
    // stands for, a new text to save (the analyst's file stays as it is).
    void openOtherForm(const QString& path);
    QScrollArea* buildCentral();
    void buildReportEdit(QWidget* parent);
    void createProgram();
    void createActions();
    void buildMenus();
    void buildStatusBar();
    void followRuns();
    void useStandardDialogs();
    void buildPanels();
    void buildPractice();
    // Continue in practice: the answers graded first; whether the press was taken.
    bool practiseContinue();
    void orderTabs();
    void buildSettingsMenu();
    void sizeWindow(QScrollArea& columnArea);
    void buildHelpMenu();
    void addHandoutActions();
    void restoreRemembered();
    void remember();
    void refresh();
    // Before every command: what the last one refused is no longer current.
    void beginCommand();
    void showRejection(const korvel::Outcome& result);
    void showPassOnView();
    // Asks `question` where there is unsaved work; whether to go on.
    bool mayLeaveWork(const std::function<Leave(QWidget*)>& question);
    QString unsavedQuestion(const QString& typed, const QString& report) const;
    void showNotice(const korvel::Outcome& result);

    QPlainTextEdit* reportEdit = nullptr;
    ControlColumn* column_ = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* computationMenu = nullptr;
    // Settings of the window itself; the language is one, and more may follow.
    QMenu* settingsMenu = nullptr;
    LanguageMenu* languageMenu_ = nullptr;
    QAction* newAction = nullptr;
    QAction* newExerciseAction = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* saveTableCsvAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* clearAction = nullptr;
    QAction* undoClearAction = nullptr;
    QAction* continueAction = nullptr;
    QAction* backAction = nullptr;
    QAction* repeatAction = nullptr;
    QAction* checkAction = nullptr;
    QAction* stopAction = nullptr;
    QAction* doublePrecisionAction = nullptr;
    QAction* repeatPreciseAction = nullptr;
    QAction* compareAction = nullptr;
    QAction* stepModeAction = nullptr;
    QAction* toEndModeAction = nullptr;
    QAction* showLatestAction = nullptr;
    QAction* practiceAction = nullptr;  // "Тренировка"
    QLabel* passOnViewLabel = nullptr;
    StatusLine* statusMessage = nullptr;
    QPushButton* repeatPreciseButton = nullptr;
    RunSlicer* slicer_ = nullptr;
    PicturePanel* picture_ = nullptr;
    ReportLanguageMenu* reportLanguage_ = nullptr;
    PassPanel* passes_ = nullptr;
    PracticePanel* practice_ = nullptr;
    NetworkEditor* network_ = nullptr;
    PictureEditing* pictureEditing_ = nullptr;
    FileCommands* files_ = nullptr;
    HandoutPrint* handout_ = nullptr;  // the print and the PDF of a handout

    std::unique_ptr<korvel::MemoTextBox> box_;
    std::unique_ptr<korvel::Program> program_;

    bool activated_ = false;
    int notices_ = 0;  // how often the program has announced a change
    QString pendingOpen_;
    QByteArray rememberedSplitter_;
    QString refusal_;  // what the last command refused, until the next command
    QString notice_;   // what the last command did beside its work (a text read again)
};
