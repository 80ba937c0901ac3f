#include "gui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "gui/compare_dialog.h"
#include "gui/control_column.h"
#include "gui/install_paths.h"
#include "gui/pass_panel.h"
#include "gui/picture_panel.h"
#include "gui/run_slicer.h"
#include "gui/save_target.h"
#include "gui/status_line.h"
#include "gui/window_settings.h"

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

// The save dialog offers the kind of file its suggestion names.
QString saveFilter(const QString& suggestion) {
    const QString suffix = QFileInfo(suggestion).suffix().toLower();
    QString filter = suffix == QStringLiteral("png")   ? QStringLiteral("Рисунок PNG (*.png)")
                     : suffix == QStringLiteral("svg") ? QStringLiteral("Рисунок SVG (*.svg)")
                                                       : QStringLiteral("Текст (*.txt)");
    return filter + QStringLiteral(";;Все файлы (*)");
}

// "Продолжить (F8)": a button's tooltip names the key of its menu item.
QString withKey(const QString& caption, const QAction* action) {
    return QStringLiteral("%1 (%2)").arg(caption, action->shortcut().toString(QKeySequence::NativeText));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(korvel::programIcon());
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    column_ = new ControlColumn(central);
    buildTextBox(central);
    // The column keeps its controls' sizes even where a window manager lets the
    // window be made smaller than its minimum: it scrolls instead of squeezing them.
    auto* columnArea = new QScrollArea(central);
    columnArea->setObjectName(QStringLiteral("controlColumnArea"));
    columnArea->setFrameShape(QFrame::NoFrame);
    columnArea->setWidgetResizable(true);
    columnArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columnArea->setWidget(column_);
    columnArea->setFixedWidth(column_->width() + columnArea->verticalScrollBar()->sizeHint().width());
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(12, 14, 14, 14);
    row->addWidget(columnArea);
    row->addWidget(Memo1, 1);
    setCentralWidget(central);
    // The text box comes first in the tab order, the buttons after it.
    setTabOrder(Memo1, column_->Button1);
    setTabOrder(column_->Button1, column_->Button2);
    setTabOrder(column_->Button2, column_->Button3);
    setTabOrder(column_->Button3, column_->Button5);

    box_ = std::make_unique<korvel::MemoTextBox>(*Memo1);
    box_->onTypedChanged = [this](bool typed) { setWindowModified(typed); };
    program_ = std::make_unique<korvel::Program>(*box_, *column_);
    program_->setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    // Every command of the program ends with one notice; the window redraws then.
    program_->setListener([this] { refresh(); });

    slicer_ = new RunSlicer(*program_, this);
    buildMenu();
    buildStatusBar();
    wireKeys();
    connect(slicer_, &RunSlicer::runningChanged, this, [this](bool running) {
        column_->showRunning(running);
        column_->Button2->setToolTip(running ? withKey(QStringLiteral("Остановить расчет"), stop_)
                                             : withKey(QStringLiteral("Продолжить"), continue_));
        stop_->setEnabled(running);
    });
    connect(slicer_, &RunSlicer::sliceDone, this, [this] { Memo1->moveCursor(QTextCursor::End); });

    connect(column_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(column_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(column_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(column_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(column_->backButton, &QPushButton::clicked, this, &TForm1::backClick);
    connect(repeatPrecise_, &QPushButton::clicked, this, &TForm1::repeatPreciseClick);

    chooseOpenFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Открыть"), start,
                                            QStringLiteral("Текст (*.txt);;Все файлы (*)"));
    };
    chooseSaveFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Сохранить как"), start, saveFilter(start));
    };
    showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Korvel"), text);
    };
    confirmDiscard = [](QWidget* owner) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Korvel"),
                             QStringLiteral("Набранный текст не сохранен. Выйти без сохранения?"),
                             QMessageBox::Discard | QMessageBox::Cancel, owner);
        question.button(QMessageBox::Discard)->setText(QStringLiteral("Выйти без сохранения"));
        question.setDefaultButton(QMessageBox::Cancel);
        return question.exec() == QMessageBox::Discard;
    };

    PicturePanel::Dialogs dialogs;
    dialogs.chooseSaveFile = [this](const QString& name) {
        return chooseSaveFile(this, QDir(startFolder()).filePath(name));
    };
    dialogs.showMessage = [this](const QString& text) { showMessage(this, text); };
    dialogs.saved = [this](const QString& path) { lastDirectory_ = QFileInfo(path).absolutePath(); };
    picture_ = new PicturePanel(Memo1, MainMenu1, N1, saveAs_, *program_, std::move(dialogs), this);
    // The results table and the timeline of passes share the picture's place.
    passes_ = new PassPanel(*picture_->splitter(), *picture_->view(), *Memo1, *box_, *program_);
    passes_->setDecimalSeparator(QLocale::system().decimalPoint());
    passes_->followPictureAction(*picture_->showAction());

    setFile({});
    refresh();
    // The client area of the original window; the menu bar comes on top of it, the status bar below.
    const int statusHeight = std::max(statusBar()->sizeHint().height(), statusBar()->minimumHeight());
    resize(1039, 483 + menuBar()->sizeHint().height() + statusHeight);
    // Every control stays in sight however small the window is made; fixed now,
    // so that nothing the window shows later changes it. The column's whole
    // height counts, though the column would scroll where the window got less.
    columnArea->setMinimumHeight(column_->minimumSizeHint().height());
    setMinimumSize(minimumSizeHint());
    columnArea->setMinimumHeight(0);
    restoreRemembered();
}

TForm1::~TForm1() = default;

void TForm1::buildTextBox(QWidget* parent) {
    Memo1 = new QPlainTextEdit(parent);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Lines break only between words, never inside a number or a marker such as "+-141".
    Memo1->setWordWrapMode(QTextOption::WordWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the buttons: a network's fields are parted by blanks anyway.
    Memo1->setTabChangesFocus(true);
    QFont memoFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    memoFont.setStyleHint(QFont::SansSerif);
    memoFont.setPointSize(8);
    Memo1->setFont(memoFont);
    Memo1->viewport()->installEventFilter(this);
}

void TForm1::buildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
    N1->setObjectName(QStringLiteral("N1"));
    N3 = N1->addAction(QStringLiteral("Открыть"));
    N3->setObjectName(QStringLiteral("N3"));
    N3->setShortcut(QKeySequence::Open);
    saveAs_ = N1->addAction(QStringLiteral("Сохранить как…"));
    saveAs_->setObjectName(QStringLiteral("saveAs"));
    saveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    N1->addSeparator();
    N4 = N1->addAction(QStringLiteral("Выход"));
    N4->setObjectName(QStringLiteral("N4"));
    N4->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* computation = MainMenu1->addMenu(QStringLiteral("Вычисления"));
    computation->setObjectName(QStringLiteral("computationMenu"));
    continue_ = computation->addAction(QStringLiteral("Продолжить"));
    continue_->setObjectName(QStringLiteral("continueAction"));
    continue_->setShortcut(QKeySequence(Qt::Key_F8));
    back_ = computation->addAction(QStringLiteral("Назад"));
    back_->setObjectName(QStringLiteral("back"));
    back_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    connect(back_, &QAction::triggered, this, &TForm1::backClick);
    repeat_ = computation->addAction(QStringLiteral("Повторить"));
    repeat_->setObjectName(QStringLiteral("repeatAction"));
    repeat_->setShortcut(QKeySequence(Qt::Key_F5));
    check_ = computation->addAction(QStringLiteral("Пров-ка опт"));
    check_->setObjectName(QStringLiteral("checkAction"));
    check_->setShortcut(QKeySequence(Qt::Key_F9));
    stop_ = computation->addAction(QStringLiteral("Остановить расчет"));
    stop_->setObjectName(QStringLiteral("stopRun"));
    stop_->setShortcut(QKeySequence(Qt::Key_Escape));
    stop_->setEnabled(false);
    computation->addSeparator();
    precise_ = computation->addAction(QStringLiteral("Двойная точность"));
    precise_->setObjectName(QStringLiteral("doublePrecision"));
    precise_->setCheckable(true);
    precise_->setChecked(false);
    QAction* compare = computation->addAction(QStringLiteral("Сравнить с ЛП"));
    compare->setObjectName(QStringLiteral("compareWithLp"));
    compare->setShortcut(QKeySequence(Qt::Key_F10));
    connect(compare, &QAction::triggered, this, &TForm1::compareWithLpClick);

    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(saveAs_, &QAction::triggered, this, &TForm1::saveAsClick);
    connect(continue_, &QAction::triggered, this, &TForm1::Button2Click);
    connect(repeat_, &QAction::triggered, this, &TForm1::Button3Click);
    connect(check_, &QAction::triggered, this, &TForm1::Button5Click);
    connect(stop_, &QAction::triggered, this, &TForm1::stopRun);
    connect(precise_, &QAction::toggled, this, [this](bool on) {
        program_->setPrecision(on ? korvel::Precision::precise : korvel::Precision::single);
    });
}

void TForm1::buildStatusBar() {
    // What went wrong stands here, below everything, so that it moves no control.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    statusLine_ = new StatusLine(bar);
    statusLine_->setObjectName(QStringLiteral("statusMessage"));
    bar->addWidget(statusLine_, 1);
    repeatPrecise_ = new QPushButton(QStringLiteral("Повторить в двойной точности"), bar);
    repeatPrecise_->setObjectName(QStringLiteral("repeatPrecise"));
    bar->addPermanentWidget(repeatPrecise_);
    // The bar is as high with the button as without it.
    bar->setMinimumHeight(repeatPrecise_->sizeHint().height() + 6);
    repeatPrecise_->hide();
}

void TForm1::wireKeys() {
    column_->Button2->setToolTip(withKey(QStringLiteral("Продолжить"), continue_));
    column_->Button3->setToolTip(withKey(QStringLiteral("Повторить"), repeat_));
    column_->Button5->setToolTip(withKey(QStringLiteral("Проверка оптимальности и баланса"), check_));
    column_->backButton->setToolTip(withKey(QStringLiteral("Назад"), back_));
}

void TForm1::restoreRemembered() {
    const korvel::RememberedWindow remembered = korvel::loadRememberedWindow();
    if (!remembered.geometry.isEmpty()) restoreGeometry(remembered.geometry);
    // The splitter's sizes once the window has its size: they are kept in pixels.
    rememberedSplitter_ = remembered.splitter;
    if (remembered.pictureShown.has_value()) picture_->showAction()->setChecked(*remembered.pictureShown);
    picture_->keyAction()->setChecked(remembered.pictureKeyShown);
    lastDirectory_ = remembered.folder;
    precise_->setChecked(remembered.precision == korvel::Precision::precise);
}

void TForm1::remember() {
    korvel::RememberedWindow state;
    state.geometry = saveGeometry();
    state.splitter = picture_->splitter()->saveState();
    state.folder = lastDirectory_;
    state.precision = program_->requestedPrecision();
    state.pictureShown = picture_->showAction()->isChecked();
    state.pictureKeyShown = picture_->keyAction()->isChecked();
    korvel::saveRememberedWindow(state);
}

void TForm1::setPassesPerSlice(int passes) { slicer_->setPassesPerSlice(passes); }

bool TForm1::running() const { return slicer_->running(); }

QString TForm1::startFolder() const {
    return lastDirectory_.isEmpty() ? QDir::currentPath() : lastDirectory_;
}

void TForm1::setFile(const QString& path) {
    file_ = path;
    setWindowTitle(path.isEmpty() ? QStringLiteral("Korvel[*]")
                                  : QStringLiteral("Korvel — %1[*]").arg(QFileInfo(path).fileName()));
}

// Beside the opened file: its own name while the box holds only the network,
// "name-отчет.txt" once a report follows it.
QString TForm1::suggestedSaveName() const {
    const int networkLines = program_->dataLineCount();
    const bool report = program_->hasNetwork() && box_->count() > networkLines;
    if (file_.isEmpty())
        return QDir(startFolder()).filePath(report ? QStringLiteral("отчет.txt") : QStringLiteral("сеть.txt"));
    const QFileInfo opened(file_);
    const QString name = report ? opened.completeBaseName() + QStringLiteral("-отчет.txt") : opened.fileName();
    return opened.dir().filePath(name);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_) return;
    activated_ = true;
    if (!rememberedSplitter_.isEmpty()) picture_->splitter()->restoreState(rememberedSplitter_);
    FormActivate();
    if (!pendingOpen_.isEmpty()) {
        // After the first paint, so that a message box has the window behind it.
        QTimer::singleShot(0, this, [this] { openFile(std::exchange(pendingOpen_, QString())); });
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (box_->typed() && !confirmDiscard(this)) {
        event->ignore();
        return;
    }
    stopRun();
    remember();
    QMainWindow::closeEvent(event);
}

void TForm1::openWhenShown(const QString& path) {
    if (activated_)
        openFile(path);
    else
        pendingOpen_ = path;
}

void TForm1::FormActivate() {
    program_->activate();
    Memo1->setFocus();
}

void TForm1::beginCommand() {
    refusal_.clear();
    Memo1->setExtraSelections({});
}

void TForm1::Button1Click() {
    stopRun();
    beginCommand();
    program_->clear();
    box_->markUntyped();
    setFile({});
}

void TForm1::Button2Click() {
    if (slicer_->running()) {
        stopRun();
        return;
    }
    beginCommand();
    if (column_->mode() != korvel::RunMode::toEnd) {
        program_->continuePress();
        Memo1->moveCursor(QTextCursor::End);
        return;
    }
    slicer_->start();
}

void TForm1::stopRun() { slicer_->stop(); }

void TForm1::Button3Click() {
    stopRun();
    beginCommand();
    const korvel::Outcome result = program_->repeat();
    // The text was read as it stands: undo must not take the box back behind that.
    box_->forgetHistory();
    Memo1->setFocus();
    showRejection(result);
}

void TForm1::Button5Click() {
    beginCommand();
    program_->check();
    Memo1->moveCursor(QTextCursor::End);
}

void TForm1::N3Click() {
    const QString start = lastDirectory_.isEmpty() ? korvel::openDialogStart() : lastDirectory_;
    const QString path = chooseOpenFile(this, start);
    if (path.isEmpty()) return;
    openFile(path);
}

void TForm1::openFile(const QString& path) {
    stopRun();
    beginCommand();
    lastDirectory_ = QFileInfo(path).absolutePath();
    const int before = notices_;
    const korvel::Outcome result = program_->open(QFile::encodeName(path).toStdString());
    if (notices_ != before) {  // the file's text is in the box, read or refused
        setFile(QFileInfo(path).absoluteFilePath());
        box_->markUntyped();
        Memo1->moveCursor(QTextCursor::Start);
    }
    Memo1->setFocus();
    showRejection(result);
}

void TForm1::N4Click() { close(); }

void TForm1::backClick() {
    stopRun();
    program_->back();
}

void TForm1::saveAsClick() {
    const QString path = chooseSaveFile(this, suggestedSaveName());
    if (path.isEmpty()) return;
    const QString refused = korvel::refusedSaveTarget(path);
    if (!refused.isEmpty()) {
        showMessage(this, refused);
        return;
    }
    box_->flush();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Memo1->toPlainText().toUtf8());
        if (file.commit()) {
            lastDirectory_ = QFileInfo(path).absolutePath();
            setFile(QFileInfo(path).absoluteFilePath());
            box_->markUntyped();
            return;
        }
    }
    showMessage(this, QStringLiteral("Не удалось сохранить файл «%1»: %2.")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
}

void TForm1::repeatPreciseClick() {
    precise_->setChecked(true);
    Button3Click();
}

void TForm1::compareWithLpClick() {
    for (CompareDialog* old : findChildren<CompareDialog*>()) old->close();
    auto* dialog = new CompareDialog(*program_, QLocale::system().decimalPoint(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// A refused text is shown where it is: the cursor on the named line, the line
// marked, and the message in the status bar until the next command.
void TForm1::showRejection(const korvel::Outcome& result) {
    if (result.ok) return;
    refusal_ = fromUtf8(result.message);
    statusLine_->setText(refusal_);
    if (result.line >= 0) {
        QTextDocument* doc = Memo1->document();
        const QTextBlock block = doc->findBlockByNumber(std::min(result.line, doc->blockCount() - 1));
        QTextCursor cursor(block);
        Memo1->setTextCursor(cursor);
        Memo1->ensureCursorVisible();
        QTextEdit::ExtraSelection mark;
        mark.cursor = cursor;
        mark.format.setBackground(QColor(0xff, 0xd8, 0xd8));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        Memo1->setExtraSelections({mark});
    }
    showMessage(this, refusal_);
}

void TForm1::refresh() {
    ++notices_;
    box_->flush();
    column_->backButton->setEnabled(program_->canGoBack());
    back_->setEnabled(program_->canGoBack());
    if (passes_ != nullptr) passes_->refresh();
    if (picture_ != nullptr) picture_->refresh();
    for (CompareDialog* open : findChildren<CompareDialog*>()) open->follow(*program_);

    const auto& verdict = program_->verdict();
    const bool failed = verdict.has_value() && !verdict->optimal();
    const QString note = verdict ? fromUtf8(korvel::lpNote(*verdict)) : QString();
    QStringList warning;
    if (failed)
        warning << fromUtf8(korvel::failureText(*verdict)) +
                       QStringLiteral(". Нажмите «Пров-ка опт» или F10 («Сравнить с ЛП»), чтобы увидеть подробности.");
    if (!note.isEmpty()) warning << note;
    statusLine_->setText(!refusal_.isEmpty() ? refusal_ : warning.join(u' '));
    repeatPrecise_->setVisible(failed && korvel::precisionMayHelp(*verdict, program_->precision()));
    check_->setEnabled(column_->Button5->isEnabled());
    column_->showPrecision(program_->precision(), program_->requestedPrecision());
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openFile(path);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The editor would paste a dropped file's name; a file dropped on it is opened instead.
    if (watched == Memo1->viewport()) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (droppedFile(drag->mimeData()).isEmpty()) break;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (droppedFile(drop->mimeData()).isEmpty()) break;
                dropEvent(drop);
                return true;
            }
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
