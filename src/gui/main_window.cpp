#include "gui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/network_formats.h"
#include "gui/compare_dialog.h"
#include "gui/control_column.h"
#include "gui/exercise_dialog.h"
#include "gui/file_commands.h"
#include "gui/handout_print.h"
#include "gui/help_window.h"
#include "gui/install_paths.h"
#include "gui/language_menu.h"
#include "gui/large_networks.h"
#include "gui/network_editor.h"
#include "gui/network_link_actions.h"
#include "gui/network_view.h"
#include "gui/number_names.h"
#include "gui/pass_panel.h"
#include "gui/pass_timeline.h"
#include "gui/picture_editing.h"
#include "gui/picture_panel.h"
#include "gui/practice_panel.h"
#include "gui/report_language_menu.h"
#include "gui/results_table.h"
#include "gui/run_slicer.h"
#include "gui/status_line.h"
#include "gui/table_copy.h"
#include "gui/window_settings.h"
#include "network/file_loader.h"

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The save dialog offers the kind of file its suggestion names.
QString saveFilter(const QString& suggestion) {
    const QString suffix = QFileInfo(suggestion).suffix().toLower();
    QString filter = suffix == QStringLiteral("png") ? MainWindow::tr("Рисунок PNG (*.png)")
                     : suffix == QStringLiteral("svg") ? MainWindow::tr("Рисунок SVG (*.svg)")
                                                       : MainWindow::tr("Текст (*.txt)");
    return filter + QStringLiteral(";;") + MainWindow::tr("Все файлы (*)");
}

// "Продолжить (F8)": a control's tooltip names its action's key.
QString withKey(const QString& caption, const QAction* action) {
    return QStringLiteral("%1 (%2)").arg(caption,
                                         action->shortcut().toString(QKeySequence::NativeText));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowIcon(korvel::programIcon());
    setAcceptDrops(true);

    QScrollArea* columnArea = buildCentral();
    createProgram();
    createActions();
    buildMenus();
    buildStatusBar();
    followRuns();
    useStandardDialogs();
    buildPanels();
    buildPractice();
    buildSettingsMenu();
    buildHelpMenu();
    orderTabs();

    refresh();
    sizeWindow(*columnArea);
    restoreRemembered();
}

// The control column on the left, the text box filling the rest.
QScrollArea* MainWindow::buildCentral() {
    auto* central = new QWidget(this);
    column_ = new ControlColumn(central);
    buildReportEdit(central);
    // The column keeps its controls' sizes even where a window manager lets the
    // window be made smaller than its minimum: it scrolls instead of squeezing them.
    auto* columnArea = new QScrollArea(central);
    columnArea->setObjectName(QStringLiteral("controlColumnArea"));
    columnArea->setFrameShape(QFrame::NoFrame);
    columnArea->setWidgetResizable(true);
    columnArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columnArea->setWidget(column_);
    columnArea->setFixedWidth(column_->width() +
                              columnArea->verticalScrollBar()->sizeHint().width());
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(12, 14, 14, 14);
    row->addWidget(columnArea);
    row->addWidget(reportEdit, 1);
    setCentralWidget(central);
    return columnArea;
}

void MainWindow::createProgram() {
    box_ = std::make_unique<korvel::MemoTextBox>(*reportEdit);
    program_ = std::make_unique<korvel::Program>(*box_, *column_);
    // The dialogs as they are when asked: tests put their own in place.
    FileCommands::Dialogs dialogs;
    dialogs.chooseOpenFile = [this](const QString& start) { return chooseOpenFile(this, start); };
    dialogs.chooseSaveFile = [this](const QString& start) { return chooseSaveFile(this, start); };
    dialogs.showMessage = [this](const QString& text) { showMessage(this, text); };
    files_ = new FileCommands(*this, *program_, *box_, *reportEdit, std::move(dialogs));
    connect(files_, &FileCommands::openRequested, this, &MainWindow::openFile);
    box_->onTyped = [this] {
        if (files_->session().typedInBox()) files_->showModified();
    };
    program_->setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    // A file or a text refused is told in the window's language.
    program_->setMessageLanguage(korvel::currentLanguage());
    // Every command of the program ends with one notice; the window redraws then.
    program_->setListener([this] { refresh(); });
    slicer_ = new RunSlicer(*program_, this);
}

// A run to the end turns Continue into its stop.
void MainWindow::followRuns() {
    connect(slicer_, &RunSlicer::runningChanged, this, [this](bool running) {
        column_->showRunning(running);
        continueAction->setToolTip(running ? withKey(tr("Остановить расчет"), stopAction)
                                           : withKey(tr("Продолжить"), continueAction));
        stopAction->setEnabled(running);
    });
    connect(slicer_, &RunSlicer::sliceDone, this,
            [this] { reportEdit->moveCursor(QTextCursor::End); });
    connect(slicer_, &RunSlicer::stoppedForEdit, this, [this] {
        notice_ = tr("Текст сети изменён — расчет остановлен; «Продолжить» прочитает его заново");
        statusMessage->setText(notice_);
    });
}

void MainWindow::useStandardDialogs() {
    chooseOpenFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getOpenFileName(
            owner, tr("Открыть"), start,
            tr("Текст (*.txt)") + QStringLiteral(";;") + tr("Все файлы (*)"));
    };
    chooseSaveFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getSaveFileName(owner, tr("Сохранить как"), start, saveFilter(start));
    };
    showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Korvel"), text);
    };
    // Save, go on without saving, or stay; Cancel is the default.
    const auto ask = [](QWidget* owner, const QString& text, const QString& discard) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Korvel"), text,
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
        question.button(QMessageBox::Save)->setText(tr("Сохранить…"));
        question.button(QMessageBox::Discard)->setText(discard);
        question.setDefaultButton(QMessageBox::Cancel);
        const int answer = question.exec();
        return answer == QMessageBox::Save      ? Leave::save
               : answer == QMessageBox::Discard ? Leave::discard
                                                : Leave::cancel;
    };
    askBeforeLeaving = [this, ask](QWidget* owner) {
        return ask(owner,
                   unsavedQuestion(tr("Набранный текст не сохранен. Выйти без сохранения?"),
                                   tr("Отчет расчета не сохранен. Выйти без сохранения?")),
                   tr("Выйти без сохранения"));
    };
    askBeforeNew = [this, ask](QWidget* owner) {
        return ask(
            owner,
            unsavedQuestion(tr("Набранный текст не сохранен. Начать новую сеть без сохранения?"),
                            tr("Отчет расчета не сохранен. Начать новую сеть без сохранения?")),
            tr("Новая сеть без сохранения"));
    };
    chooseExercise = [](QWidget* owner) { return korvel::gui::askExerciseOrder(owner); };
    chooseEnds = [](QWidget* owner) { return korvel::gui::askNetworkEnds(owner); };
    askBeforeOpen = [this, ask](QWidget* owner) {
        return ask(
            owner,
            unsavedQuestion(tr("Набранный текст не сохранен. Открыть другой файл без сохранения?"),
                            tr("Отчет расчета не сохранен. Открыть другой файл без сохранения?")),
            tr("Открыть без сохранения"));
    };
}

// Typing is named first: it is what the user would miss most.
QString MainWindow::unsavedQuestion(const QString& typed, const QString& report) const {
    return files_->session().typed() ? typed : report;
}

// The picture, and the results table and the timeline of passes that share its place.
void MainWindow::buildPanels() {
    PicturePanel::Dialogs dialogs;
    // "example-pass-12.png": the network and the pass on view.
    dialogs.chooseSaveFile = [this](const QString& suffix) {
        const int onView = passes_->timeline()->chosenPass();
        const QString name = QStringLiteral("%1-pass-%2.%3")
                                 .arg(files_->networkName())
                                 .arg(onView >= 0 ? onView : program_->iteration())
                                 .arg(suffix);
        return chooseSaveFile(this, files_->inSaveFolder(name));
    };
    dialogs.showMessage = [this](const QString& text) { showMessage(this, text); };
    dialogs.saved = [this](const QString& path) { files_->savedBeside(path); };
    picture_ = new PicturePanel(reportEdit, menuBar(), fileMenu, saveAsAction, *program_,
                                std::move(dialogs), this);
    passes_ =
        new PassPanel(*picture_->splitter(), *picture_->view(), *reportEdit, *box_, *program_);
    passes_->setDecimalSeparator(QLocale::system().decimalPoint());
    passes_->followPictureAction(*picture_->showAction());
    connect(passes_, &PassPanel::passShown, this, [this] { showPassOnView(); });
    connect(passes_->timeline(), &PassTimeline::backToPass, this, [this](int pass) {
        stopRun();
        beginCommand();
        program_->backTo(pass);
    });
    // The report's numbers named in the status bar.
    new NumberNames(*reportEdit, *program_, *statusBar());
    for (QTableView* table : {passes_->table()->arcView(), passes_->table()->nodeView()}) {
        korvel::makeCopyable(*table);
        table->addAction(saveTableCsvAction);
    }
    // The network table beside the picture and the results.
    network_ = new NetworkEditor(
        *reportEdit, [this] { return program_->requestedPrecision(); }, passes_->tabs());
    passes_->tabs()->addTab(network_, tr("Сеть"));
    network_->followPicture(*picture_->view(), *passes_->tabs());
    pictureEditing_ = new PictureEditing(
        *picture_->view(), *network_, *program_, [this] { return program_->requestedPrecision(); },
        this);
    pictureEditing_->startNetwork = [this] { newNetwork(); };
    picture_->splitter()->setHandleWidth(7);
    passes_->setHandleWidth(7);
    passes_->setStyleSheet(picture_->splitter()->styleSheet());  // the same grip
}

// "Тренировка": the panel beside the picture, one pass a press, the answers
// graded before each.
void MainWindow::buildPractice() {
    practiceAction = new QAction(tr("Тренировка"), this);
    practiceAction->setObjectName(QStringLiteral("practiceAction"));
    practiceAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    practiceAction->setCheckable(true);
    practiceAction->setToolTip(
        withKey(tr("Тренировка: предскажите проход, Korvel его оценит"), practiceAction));
    addPracticeSwitch(*column_, *practiceAction);
    computationMenu->insertAction(doublePrecisionAction, practiceAction);
    // The panel scrolls in a low window rather than squeezing its fields.
    auto* area = new QScrollArea(picture_->splitter());
    area->setObjectName(QStringLiteral("practiceArea"));
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    practice_ = new PracticePanel(*program_, *box_, QLocale::system().decimalPoint(), area);
    area->setWidget(practice_);
    area->setMinimumWidth(practice_->minimumWidth() +
                          area->verticalScrollBar()->sizeHint().width());
    picture_->splitter()->addWidget(area);
    area->hide();
    connect(practiceAction, &QAction::toggled, this, [this, area](bool on) {
        if (on) column_->setMode(korvel::RunMode::step);
        area->setVisible(on);
        practice_->refresh();
        if (!on) picture_->view()->markMistakes({});
    });
    connect(column_, &ControlColumn::modeChanged, this, [this](korvel::RunMode mode) {
        if (mode == korvel::RunMode::toEnd) practiceAction->setChecked(false);
    });
    connect(
        practice_, &PracticePanel::mistakesChanged, this,
        [this](const std::vector<std::string>& groups) { picture_->view()->markMistakes(groups); });
    connect(picture_->view(), &NetworkView::arcChosen, practice_, &PracticePanel::fillArc);
}

bool MainWindow::practiseContinue() {
    if (!practiceAction->isChecked() || !program_->computing()) return false;
    if (practice_->gradeBeforeRun()) {
        program_->continuePress();
        // The score goes into the report at the end, so that a saved report carries it.
        if (!program_->computing()) korvel::writeScore(*program_, practice_->record());
        reportEdit->moveCursor(QTextCursor::End);
    }
    return true;
}

void MainWindow::buildSettingsMenu() {
    settingsMenu = menuBar()->addMenu(tr("Настройки"));
    settingsMenu->setObjectName(QStringLiteral("settingsMenu"));
    languageMenu_ = new LanguageMenu(korvel::currentLanguage(), settingsMenu);
    settingsMenu->addMenu(languageMenu_);
    reportLanguage_ = new ReportLanguageMenu(settingsMenu, *program_);
    settingsMenu->addAction(korvel::gui::makePageAddressAction(this));
    connect(languageMenu_, &LanguageMenu::languageChosen, this, [this](korvel::Language chosen) {
        if (chosen != korvel::currentLanguage())
            statusMessage->setText(LanguageMenu::takesEffectNote());
        else if (statusMessage->text() == LanguageMenu::takesEffectNote())
            statusMessage->setText(refusal_);  // the language shown is kept after all
    });
}

// Tab goes straight down: the text box, the column row by row, then the
// tabs, the timeline and the table. The picture is reached by the mouse
// and the "Вид" menu's keys: it draws no focus of its own.
void MainWindow::orderTabs() {
    picture_->view()->setFocusPolicy(Qt::ClickFocus);
    QList<QWidget*> order{reportEdit,
                          column_->backButton,
                          column_->clearButton,
                          column_->continueButton,
                          column_->repeatButton,
                          column_->checkButton};
    for (QAbstractButton* mode : column_->modeGroup->findChildren<QRadioButton*>()) order << mode;
    order << column_->intermediateCheck << passes_->tabs() << passes_->timeline()
          << passes_->table()->arcView() << passes_->table()->nodeView();
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// At least the client area of the original window (the menu bar comes on
// top of it, the status bar below), and as much of a larger screen as a
// network's picture can use.
void MainWindow::sizeWindow(QScrollArea& columnArea) {
    const int statusHeight =
        std::max(statusBar()->sizeHint().height(), statusBar()->minimumHeight());
    const QSize original(1039, 483 + menuBar()->sizeHint().height() + statusHeight);
    resize(screen() != nullptr ? openingSize(screen()->availableGeometry().size(), original)
                               : original);
    // Every control stays in sight however small the window is made; fixed now,
    // so that nothing the window shows later changes it. The column's whole
    // height counts, though the column would scroll where the window got less.
    columnArea.setMinimumHeight(column_->minimumSizeHint().height());
    setMinimumSize(minimumSizeHint());
    columnArea.setMinimumHeight(0);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildReportEdit(QWidget* parent) {
    reportEdit = new QPlainTextEdit(parent);
    reportEdit->setObjectName(QStringLiteral("reportEdit"));
    reportEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Lines break only between words, never inside a number or a marker such as "+-141".
    reportEdit->setWordWrapMode(QTextOption::WordWrap);
    reportEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the buttons: a network's fields are parted by blanks anyway.
    reportEdit->setTabChangesFocus(true);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    reportEdit->setFont(font);
    reportEdit->viewport()->installEventFilter(this);
    reportEdit->installEventFilter(this);  // Ctrl+Z after Clear
}

QSize MainWindow::openingSize(const QSize& available, const QSize& original) {
    const QSize wanted(std::min(available.width() * 85 / 100, 1800),
                       std::min(available.height() * 85 / 100, 1200));
    return wanted.expandedTo(original);
}

// Every command is one action, made here: the menus list them, the buttons of
// the column trigger them and follow their enabled state.
void MainWindow::createActions() {
    const auto make = [this](const QString& text, const char* name, const QKeySequence& key,
                             void (MainWindow::*handler)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) action->setShortcut(key);
        if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
        return action;
    };
    newAction = make(tr("Новая сеть"), "newAction", QKeySequence::New, &MainWindow::newNetwork);
    openAction = make(tr("Открыть"), "openAction", QKeySequence::Open, &MainWindow::chooseAndOpen);
    newExerciseAction =
        make(tr("Новое упражнение…"), "newExerciseAction", {}, &MainWindow::newExercise);
    saveAction = make(tr("Сохранить"), "saveAction", QKeySequence(Qt::CTRL | Qt::Key_S), nullptr);
    connect(saveAction, &QAction::triggered, this, [this] { files_->save(); });
    saveAsAction = make(tr("Сохранить как…"), "saveAsAction",
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr);
    connect(saveAsAction, &QAction::triggered, this, [this] { files_->saveAs(); });
    saveTableCsvAction =
        make(tr("Сохранить таблицу как CSV"), "saveTableCsvAction", {}, &MainWindow::saveTableCsv);
    exitAction = make(tr("Выход"), "exitAction", QKeySequence(Qt::CTRL | Qt::Key_Q),
                      &MainWindow::exitProgram);

    clearAction = make(tr("Очистить"), "clearAction", {}, &MainWindow::clearText);
    // Ctrl+Z anywhere in the window; in the text box once its own undo is used up.
    undoClearAction =
        make(tr("Отменить очистку"), "undoClearAction", QKeySequence::Undo, &MainWindow::undoClear);
    undoClearAction->setEnabled(false);
    continueAction = make(tr("Продолжить"), "continueAction", QKeySequence(Qt::Key_F8),
                          &MainWindow::continueRun);
    continueAction->setToolTip(withKey(tr("Продолжить"), continueAction));
    backAction =
        make(tr("Назад"), "backAction", QKeySequence(Qt::SHIFT | Qt::Key_F8), &MainWindow::goBack);
    repeatAction =
        make(tr("Повторить"), "repeatAction", QKeySequence(Qt::Key_F5), &MainWindow::repeatRead);
    checkAction = make(tr("Пров-ка опт"), "checkAction", QKeySequence(Qt::Key_F9),
                       &MainWindow::checkSolution);
    checkAction->setToolTip(withKey(tr("Проверка оптимальности и баланса"), checkAction));
    backAction->setToolTip(withKey(tr("Назад"), backAction));
    repeatAction->setToolTip(withKey(tr("Повторить"), repeatAction));
    stopAction = make(tr("Остановить расчет"), "stopAction", QKeySequence(Qt::Key_Escape),
                      &MainWindow::stopRun);
    stopAction->setEnabled(false);
    doublePrecisionAction = make(tr("Двойная точность"), "doublePrecisionAction",
                                 QKeySequence(Qt::CTRL | Qt::Key_D), nullptr);
    doublePrecisionAction->setCheckable(true);
    connect(doublePrecisionAction, &QAction::toggled, this, [this](bool on) {
        program_->setPrecision(on ? korvel::Precision::precise : korvel::Precision::single);
        // The table's cells are checked in the precision the text will be read in.
        if (network_ != nullptr) network_->sync();
    });
    repeatPreciseAction = make(tr("Повторить в двойной точности"), "repeatPreciseAction", {},
                               &MainWindow::repeatInDouble);
    compareAction = make(tr("Сравнить с ЛП"), "compareAction", QKeySequence(Qt::Key_F10),
                         &MainWindow::compareWithLp);
    stepModeAction =
        make(tr("Пошагово"), "stepModeAction", QKeySequence(Qt::CTRL | Qt::Key_1), nullptr);
    toEndModeAction =
        make(tr("До конца"), "toEndModeAction", QKeySequence(Qt::CTRL | Qt::Key_2), nullptr);
    for (QAction* mode : {stepModeAction, toEndModeAction}) mode->setCheckable(true);
    stepModeAction->setChecked(true);
    connect(stepModeAction, &QAction::triggered, this,
            [this] { column_->setMode(korvel::RunMode::step); });
    connect(toEndModeAction, &QAction::triggered, this,
            [this] { column_->setMode(korvel::RunMode::toEnd); });
    connect(column_, &ControlColumn::modeChanged, this, [this](korvel::RunMode mode) {
        stepModeAction->setChecked(mode == korvel::RunMode::step);
        toEndModeAction->setChecked(mode == korvel::RunMode::toEnd);
    });
    showLatestAction = make(tr("К текущему проходу"), "showLatestAction", QKeySequence(Qt::Key_F6),
                            &MainWindow::showLatestPass);

    // Each button is its action's: a click triggers it, and it is enabled with it.
    column_->bind(column_->clearButton, clearAction);
    column_->bind(column_->continueButton, continueAction);
    column_->bind(column_->repeatButton, repeatAction);
    column_->bind(column_->checkButton, checkAction);
    column_->bind(column_->backButton, backAction);
}

void MainWindow::buildMenus() {
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    fileMenu = menuBar()->addMenu(tr("Файл"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    fileMenu->addAction(newAction);
    fileMenu->addAction(newExerciseAction);
    fileMenu->addAction(openAction);
    QMenu* recentMenu = fileMenu->addMenu(tr("Недавние файлы"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    files_->attachRecentMenu(*recentMenu);
    fileMenu->addAction(saveAction);
    fileMenu->addAction(saveAsAction);
    fileMenu->addAction(saveTableCsvAction);
    fileMenu->addAction(korvel::gui::makeCopyLinkAction(
        this, *program_, *box_, [this] { return column_->mode(); },
        [this](const QString& said) { statusMessage->setText(said); }));
    addHandoutActions();
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);

    computationMenu = menuBar()->addMenu(tr("Вычисления"));
    computationMenu->setObjectName(QStringLiteral("computationMenu"));
    computationMenu->addActions({continueAction, backAction, repeatAction, checkAction, stopAction,
                                 clearAction, undoClearAction});
    computationMenu->addSeparator();
    computationMenu->addActions(
        {stepModeAction, toEndModeAction, doublePrecisionAction, repeatPreciseAction});
    computationMenu->addAction(korvel::gui::makeLargeNetworksAction(this, *program_));
    computationMenu->addSeparator();
    computationMenu->addActions({compareAction, showLatestAction});
}

// Ctrl+P and "Экспорт в PDF…": the handout of the network in the box, titled by its file.
void MainWindow::addHandoutActions() {
    handout_ = new HandoutPrint(
        *this, *program_, [this] { return reportEdit->toPlainText(); },
        [this] {
            const std::string name = files_->session().fileName();
            return QString::fromStdString(name.empty() ? files_->session().networkName() : name);
        });
    handout_->chooseFile = [this](QWidget* parent, const QString& start) {
        return chooseSaveFile(parent, files_->inSaveFolder(start));
    };
    handout_->showMessage = [this](QWidget* parent, const QString& text) {
        showMessage(parent, text);
    };
    fileMenu->addSeparator();
    fileMenu->addAction(handout_->printAction());
    fileMenu->addAction(handout_->exportAction());
}

void MainWindow::buildHelpMenu() {
    QMenu* help = menuBar()->addMenu(tr("Справка"));
    help->setObjectName(QStringLiteral("helpMenu"));
    auto* open = new QAction(tr("Справка Korvel"), this);
    open->setObjectName(QStringLiteral("helpAction"));
    open->setShortcut(QKeySequence(Qt::Key_F1));
    open->setShortcutContext(Qt::ApplicationShortcut);
    connect(open, &QAction::triggered, this, &MainWindow::showHelp);
    help->addAction(open);
    addAction(open);
}

void MainWindow::showHelp() {
    HelpWindow* help = findChild<HelpWindow*>();
    if (help == nullptr) help = new HelpWindow(this);
    help->show();
    help->raise();
    help->activateWindow();
}

void MainWindow::buildStatusBar() {
    // What went wrong stands here, below everything, so that it moves no control.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    statusMessage = new StatusLine(bar);
    statusMessage->setObjectName(QStringLiteral("statusMessage"));
    bar->addWidget(statusMessage, 1);
    // A pass chosen in the report or the timeline is not the current one: said here.
    passOnViewLabel = new QLabel(bar);
    passOnViewLabel->setObjectName(QStringLiteral("passOnViewLabel"));
    passOnViewLabel->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; font-weight: bold; }"));
    passOnViewLabel->setToolTip(withKey(tr("К текущему проходу"), showLatestAction));
    bar->addPermanentWidget(passOnViewLabel);
    passOnViewLabel->hide();
    repeatPreciseButton = new QPushButton(repeatPreciseAction->text(), bar);
    repeatPreciseButton->setObjectName(QStringLiteral("repeatPreciseButton"));
    column_->bind(repeatPreciseButton, repeatPreciseAction);
    bar->addPermanentWidget(repeatPreciseButton);
    // The bar is as high with the button as without it.
    bar->setMinimumHeight(repeatPreciseButton->sizeHint().height() + 6);
    repeatPreciseButton->hide();
}

void MainWindow::restoreRemembered() {
    const korvel::RememberedWindow remembered = korvel::loadRememberedWindow();
    if (!remembered.geometry.isEmpty()) restoreGeometry(remembered.geometry);
    // The splitter's sizes once the window has its size: they are kept in pixels.
    rememberedSplitter_ = remembered.splitter;
    if (remembered.pictureShown.has_value())
        picture_->showAction()->setChecked(*remembered.pictureShown);
    picture_->keyAction()->setChecked(remembered.pictureKeyShown);
    files_->restore(remembered);
    doublePrecisionAction->setChecked(remembered.precision == korvel::Precision::precise);
    languageMenu_->setChosen(remembered.language);
}

void MainWindow::remember() {
    korvel::RememberedWindow state;
    state.geometry = saveGeometry();
    state.splitter = picture_->splitter()->saveState();
    files_->remember(state);
    state.precision = program_->requestedPrecision();
    state.pictureShown = picture_->showAction()->isChecked();
    state.pictureKeyShown = picture_->keyAction()->isChecked();
    state.language = languageMenu_->chosen();
    korvel::saveRememberedWindow(state);
}

void MainWindow::setPassesPerSlice(int passes) { slicer_->setPassesPerSlice(passes); }

bool MainWindow::running() const { return slicer_->running(); }

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_) return;
    activated_ = true;
    if (!rememberedSplitter_.isEmpty()) picture_->splitter()->restoreState(rememberedSplitter_);
    activateOnce();
    if (!pendingOpen_.isEmpty()) {
        // After the first paint, so that a message box has the window behind it.
        QTimer::singleShot(0, this, [this] { openFile(std::exchange(pendingOpen_, QString())); });
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mayLeaveWork(askBeforeLeaving)) {
        event->ignore();
        return;
    }
    stopRun();
    remember();
    QMainWindow::closeEvent(event);
}

void MainWindow::openWhenShown(const QString& path) {
    if (activated_)
        openFile(path);
    else
        pendingOpen_ = path;
}

void MainWindow::activateOnce() {
    program_->activate();
    files_->startedNew();  // the box starts empty, with no file
    reportEdit->setFocus();
}

void MainWindow::beginCommand() {
    refusal_.clear();
    notice_.clear();
    reportEdit->setExtraSelections({});
}

bool MainWindow::unsavedWork() const { return files_->session().unsavedWork(); }

bool MainWindow::mayLeaveWork(const std::function<Leave(QWidget*)>& question) {
    if (!unsavedWork()) return true;
    const Leave answer = question(this);
    return answer == Leave::discard || (answer == Leave::save && save());
}

// Said in the status line, not in a message box: nothing went wrong.
void MainWindow::showNotice(const korvel::Outcome& result) {
    if (!result.ok || result.message.empty()) return;
    notice_ = fromUtf8(result.message);
    statusMessage->setText(notice_);
}

void MainWindow::clearText() {
    stopRun();
    beginCommand();
    program_->clear();
    files_->cleared();
}

// The box, the computation, the file and the typing as Clear found them.
void MainWindow::undoClear() {
    if (!program_->canUndoClear()) return;
    stopRun();
    beginCommand();
    program_->undoClear();
    box_->forgetHistory();
    files_->clearUndone();
}

void MainWindow::continueRun() {
    if (slicer_->running()) {
        stopRun();
        return;
    }
    beginCommand();
    if (!program_->hasNetwork()) {
        // Nothing read: the key would do nothing, so say what would.
        refusal_ = tr("Сеть не прочитана: нажмите «Повторить» (F5), чтобы прочитать текст");
        statusMessage->setText(refusal_);
        // The focus frame shows as after Tab, whether the key or a click came.
        setAttribute(Qt::WA_KeyboardFocusChange);
        column_->repeatButton->setFocus(Qt::TabFocusReason);
        return;
    }
    // An edited text is read first: the passes run on the network shown.
    const korvel::Outcome started = program_->startRun();
    if (!started.ok) {
        showRejection(started);
        return;
    }
    if (!started.message.empty()) {
        box_->forgetHistory();
        showNotice(started);
    }
    if (practiseContinue()) return;
    if (column_->mode() != korvel::RunMode::toEnd) {
        program_->continuePress();
        reportEdit->moveCursor(QTextCursor::End);
        return;
    }
    slicer_->start();
}

void MainWindow::stopRun() { slicer_->stop(); }

void MainWindow::repeatRead() {
    stopRun();
    beginCommand();
    const korvel::Outcome result = program_->repeat();
    // The text was read as it stands: undo must not take the box back behind that.
    // A refused text changed nothing, and the typing stays undoable.
    if (result.ok) box_->forgetHistory();
    reportEdit->setFocus();
    showRejection(result);
}

void MainWindow::checkSolution() {
    beginCommand();
    program_->check();
    reportEdit->moveCursor(QTextCursor::End);
}

void MainWindow::chooseAndOpen() {
    const QString path = files_->chooseFileToOpen();
    if (path.isEmpty()) return;
    openFile(path);
}

void MainWindow::openFile(const QString& path) {
    if (!mayLeaveWork(askBeforeOpen)) return;
    stopRun();
    beginCommand();
    files_->opening(path);
    if (korvel::networkFormatOfPath(QFile::encodeName(path).toStdString()) !=
        korvel::NetworkFormat::text) {
        openOtherForm(path);
        return;
    }
    const int before = notices_;
    const korvel::Outcome result = program_->open(QFile::encodeName(path).toStdString());
    if (notices_ != before) {  // the file's text is in the box, read or refused
        // Places set by hand were another network's.
        picture_->view()->relayout();
        files_->opened(path, result);
        reportEdit->moveCursor(QTextCursor::Start);
    }
    reportEdit->setFocus();
    showNotice(result);
    showRejection(result);
}

void MainWindow::openOtherForm(const QString& path) {
    const std::string name = QFile::encodeName(path).toStdString();
    korvel::InputOptions options;
    options.precision = program_->requestedPrecision();
    options.limits = program_->limits();
    options.language = program_->messageLanguage();
    const korvel::LoadedFile file = korvel::loadFile(name, options.language);
    korvel::Outcome result = file;
    if (file.ok) {
        korvel::NamedNetworkRead read =
            korvel::readNamedNetwork(file.text, korvel::networkFormatOfPath(name), options);
        if (read.endsMissing) {
            const std::optional<korvel::gui::NetworkEnds> ends = chooseEnds(this);
            if (!ends) return;
            options.source = ends->source;
            options.sink = ends->sink;
            options.resource = ends->resource;
            options.asked = true;
            read = korvel::readNamedNetwork(file.text, korvel::networkFormatOfPath(name), options);
        }
        result = read;
        if (read.ok) {
            result =
                program_->openText(korvel::writeNetwork(read.network, korvel::NetworkFormat::text));
            picture_->view()->relayout();
            files_->startedNew();
            reportEdit->moveCursor(QTextCursor::Start);
        }
    }
    reportEdit->setFocus();
    showNotice(result);
    showRejection(result);
}

void MainWindow::exitProgram() { close(); }

// The template is read at once, as a file would be, and the table shown to build on.
void MainWindow::newNetwork() {
    if (!mayLeaveWork(askBeforeNew)) return;
    stopRun();
    beginCommand();
    const korvel::Outcome result = program_->openText(korvel::newNetworkText());
    picture_->view()->relayout();
    files_->startedNew();
    picture_->showAction()->setChecked(true);
    passes_->tabs()->setCurrentWidget(network_);
    network_->sync();
    network_->chooseArc(1);
    network_->arcView()->setFocus();
    showRejection(result);
}

// The exercise is made first: an order refused is said, and asks nothing about the box.
void MainWindow::newExercise() {
    std::optional<korvel::ExerciseOrder> order = chooseExercise(this);
    if (!order) return;
    order->precision = program_->requestedPrecision();
    const korvel::Exercise exercise = korvel::generateExercise(*order, korvel::currentLanguage());
    if (!exercise.ok) {
        showMessage(this, QString::fromStdString(exercise.message));
        return;
    }
    if (!mayLeaveWork(askBeforeNew)) return;
    stopRun();
    beginCommand();
    const korvel::Outcome result = program_->openText(exercise.text);
    picture_->view()->relayout();
    files_->startedNew();
    reportEdit->setFocus();
    showRejection(result);
}

void MainWindow::goBack() {
    stopRun();
    program_->back();
}

bool MainWindow::save() { return files_->save(); }

bool MainWindow::saveAs() { return files_->saveAs(); }

void MainWindow::saveTableCsv() {
    const int onView = passes_->timeline()->chosenPass();
    const QString name = QStringLiteral("%1-pass-%2.csv")
                             .arg(files_->networkName())
                             .arg(onView >= 0 ? onView : program_->iteration());
    // From the pass's model, not the widget: the table may never have been shown.
    files_->saveCopy(name, [this, onView] { return ResultsTable::csv(*program_, onView); });
}

// The single-precision report stays above the run in double, which goes to the end.
void MainWindow::repeatInDouble() {
    stopRun();
    beginCommand();
    doublePrecisionAction->setChecked(true);
    const korvel::Outcome result = program_->repeatInDouble();
    box_->forgetHistory();
    reportEdit->moveCursor(QTextCursor::End);
    showRejection(result);
}

void MainWindow::showLatestPass() {
    passes_->showLatest();
    showPassOnView();
}

// "показан проход 18 из 22" while the timeline or a click in the report shows
// a pass other than the current one.
void MainWindow::showPassOnView() {
    if (passes_ == nullptr) return;
    const int onView = passes_->timeline()->chosenPass();
    passOnViewLabel->setVisible(onView >= 0);
    if (onView >= 0)
        passOnViewLabel->setText(
            tr("показан проход %1 из %2").arg(onView).arg(program_->iteration()));
}

void MainWindow::compareWithLp() {
    for (CompareDialog* old : findChildren<CompareDialog*>()) old->close();
    auto* dialog = new CompareDialog(*program_, QLocale::system().decimalPoint(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The main keys act from the comparison too.
    dialog->addActions(
        {continueAction, backAction, repeatAction, checkAction, stopAction, compareAction});
    // Beside the report, as high as the window: over the picture where it is
    // shown, else to the right of the window as far as the screen allows.
    const QRect frame = geometry();
    const int height = std::max(dialog->height(), frame.height());
    if (picture_->showAction()->isChecked()) {
        const int left = reportEdit->mapToGlobal(QPoint(reportEdit->width(), 0)).x() + 8;
        dialog->setGeometry(left, frame.top(), std::max(frame.right() - left, 360), height);
    } else {
        int left = frame.right() + 8;
        if (screen() != nullptr)
            left = std::min(left, screen()->availableGeometry().right() - dialog->width());
        dialog->setGeometry(left, frame.top(), dialog->width(), height);
    }
    dialog->show();
}

// A refused text is shown where it is: the cursor on the named line, the line
// marked, and the message in the status bar until the next command.
void MainWindow::showRejection(const korvel::Outcome& result) {
    if (result.ok) return;
    refusal_ = fromUtf8(result.message);
    statusMessage->setText(refusal_);
    if (result.line >= 0) {
        QTextDocument* doc = reportEdit->document();
        const QTextBlock block =
            doc->findBlockByNumber(std::min(result.line, doc->blockCount() - 1));
        QTextCursor cursor(block);
        reportEdit->setTextCursor(cursor);
        reportEdit->ensureCursorVisible();
        QTextEdit::ExtraSelection mark;
        mark.cursor = cursor;
        mark.format.setBackground(QColor(0xff, 0xd8, 0xd8));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        reportEdit->setExtraSelections({mark});
    }
    showMessage(this, refusal_);
}

void MainWindow::refresh() {
    ++notices_;
    box_->flush();
    backAction->setEnabled(program_->canGoBack());
    undoClearAction->setEnabled(program_->canUndoClear());
    if (passes_ != nullptr) passes_->refresh();
    if (pictureEditing_ != nullptr) pictureEditing_->programChanged();
    if (picture_ != nullptr) picture_->refresh();
    if (practice_ != nullptr && practice_->isVisible()) practice_->refresh();
    for (CompareDialog* open : findChildren<CompareDialog*>()) open->follow(*program_);

    const auto& verdict = program_->verdict();
    const bool failed = verdict.has_value() && !verdict->optimal();
    // The same words as the comparison: a wrong or unjudged answer, or a right
    // one's rounding notes, in the window's language whatever the report's.
    QString said =
        verdict ? fromUtf8(korvel::verdictText(*verdict, korvel::currentLanguage())) : QString();
    if (failed)
        said += tr(". Нажмите «Пров-ка опт» или F10 («Сравнить с ЛП»), чтобы увидеть подробности.");
    if (!notice_.isEmpty()) said = said.isEmpty() ? notice_ : notice_ + QStringLiteral(". ") + said;
    statusMessage->setText(!refusal_.isEmpty() ? refusal_ : said);
    repeatPreciseButton->setVisible(failed &&
                                    korvel::precisionMayHelp(*verdict, program_->precision()));
    column_->showPrecision(program_->precision(), program_->requestedPrecision());
    showPassOnView();
    files_->showModified();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!FileCommands::droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = FileCommands::droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openFile(path);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The text box takes Ctrl+Z for its own undo; once that has nothing left, Clear is undone.
    if (watched == reportEdit && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) && !reportEdit->document()->isUndoAvailable() &&
            program_->canUndoClear()) {
            event->ignore();  // left to the window's action
            return true;
        }
    }
    // The editor would paste a dropped file's name; a file dropped on it is opened instead.
    if (watched == reportEdit->viewport()) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (FileCommands::droppedFile(drag->mimeData()).isEmpty()) break;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (FileCommands::droppedFile(drop->mimeData()).isEmpty()) break;
                dropEvent(drop);
                return true;
            }
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
