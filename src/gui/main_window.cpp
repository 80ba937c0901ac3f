#include "gui/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "gui/compare_dialog.h"
#include "gui/install_paths.h"
#include "gui/network_view.h"

namespace {

// About a frame: long enough to run many passes at once, short enough to keep the window live.
constexpr qint64 sliceMilliseconds = 16;

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace

class TForm1::FormControls final : public korvel::Controls {
public:
    FormControls(QCheckBox* results, QButtonGroup* mode, QLabel* iteration, QLabel* status,
                 QPushButton* check)
        : results_(results), mode_(mode), iteration_(iteration), status_(status), check_(check) {}

    bool intermediateResults() const override { return results_->isChecked(); }
    korvel::RunMode mode() const override {
        return mode_->checkedId() == static_cast<int>(korvel::RunMode::toEnd) ? korvel::RunMode::toEnd
                                                                              : korvel::RunMode::step;
    }
    void showIteration(const std::string& text) override { iteration_->setText(fromUtf8(text)); }
    void showStatus(const std::string& text) override { status_->setText(fromUtf8(text)); }
    void setCheckEnabled(bool enabled) override { check_->setEnabled(enabled); }

private:
    QCheckBox* results_;
    QButtonGroup* mode_;
    QLabel* iteration_;
    QLabel* status_;
    QPushButton* check_;
};

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Korvel"));
    setWindowIcon(korvel::programIcon());
    setAcceptDrops(true);

    buildControls();
    buildMenu();

    box_ = std::make_unique<korvel::MemoTextBox>(*Memo1);
    controls_ = std::make_unique<FormControls>(CheckBox1, modeButtons_, Label3, Label1, Button5);
    program_ = std::make_unique<korvel::Program>(*box_, *controls_);
    program_->setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    // Every command of the program ends with one notice; the window redraws then.
    program_->setListener([this] { refresh(); });

    runTimer_ = new QTimer(this);
    runTimer_->setSingleShot(true);
    runTimer_->setInterval(0);
    connect(runTimer_, &QTimer::timeout, this, &TForm1::runSlice);

    chooseOpenFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Открыть"), start);
    };
    chooseSaveFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Сохранить как"), start);
    };
    showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Korvel"), text);
    };

    buildPicture();
    refresh();
    // The client area of the original window; the menu bar comes on top of it.
    resize(1039, 483 + menuBar()->sizeHint().height());
}

TForm1::~TForm1() = default;

void TForm1::buildControls() {
    auto* central = new QWidget(this);
    auto* column = new QWidget(central);
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(4, 10, 4, 4);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);

    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), column);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(75);
        return b;
    };
    Button1 = button("Button1", "Очистить");
    Button2 = button("Button2", "Продолжить");
    Button3 = button("Button3", "Повторить");
    Button5 = button("Button5", "Пров-ка опт");
    Button5->setEnabled(false);

    Label2 = new QLabel(QStringLiteral("Итерация"), column);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("0"), column);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1 = new QLabel(column);
    Label1->setObjectName(QStringLiteral("Label1"));

    warning_ = new QLabel(column);
    warning_->setObjectName(QStringLiteral("verdictWarning"));
    warning_->setWordWrap(true);
    QPalette warningPalette = warning_->palette();
    warningPalette.setColor(QPalette::WindowText, QColor(0xb0, 0x1c, 0x1c));
    warning_->setPalette(warningPalette);
    warning_->hide();
    repeatPrecise_ = new QPushButton(QStringLiteral("Повторить в двойной точности"), column);
    repeatPrecise_->setObjectName(QStringLiteral("repeatPrecise"));
    repeatPrecise_->hide();

    RadioGroup1 = new QGroupBox(QStringLiteral("Режим работы"), column);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    modeButtons_ = new QButtonGroup(RadioGroup1);
    auto* modeLayout = new QVBoxLayout(RadioGroup1);
    const char* const modes[] = {"Пошагово", "До конца"};
    for (int item = 0; item < 2; ++item) {
        auto* radio = new QRadioButton(QString::fromUtf8(modes[item]), RadioGroup1);
        modeButtons_->addButton(radio, item);
        modeLayout->addWidget(radio);
    }
    modeButtons_->button(static_cast<int>(korvel::RunMode::step))->setChecked(true);

    CheckBox1 = new QCheckBox(QStringLiteral("Вывод промеж. рез-тов"), column);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);

    precisionLabel_ = new QLabel(column);
    precisionLabel_->setObjectName(QStringLiteral("precisionLabel"));
    precisionLabel_->setWordWrap(true);

    auto* counter = new QHBoxLayout;
    counter->setSpacing(12);
    counter->addWidget(Label2);
    counter->addWidget(Label3);
    counter->addStretch();

    grid->addWidget(Button1, 0, 1);
    grid->addWidget(Button2, 1, 0);
    grid->addWidget(Button3, 1, 1);
    grid->setRowMinimumHeight(2, 16);
    grid->addLayout(counter, 3, 0);
    grid->addWidget(Label1, 3, 1);
    grid->addWidget(warning_, 4, 0, 1, 2);
    grid->addWidget(repeatPrecise_, 5, 0, 1, 2);
    grid->setRowMinimumHeight(6, 8);
    grid->addWidget(Button5, 7, 0);
    grid->setRowMinimumHeight(8, 12);
    grid->addWidget(RadioGroup1, 9, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(CheckBox1, 10, 0, 1, 2);
    grid->setRowMinimumHeight(11, 12);
    grid->addWidget(precisionLabel_, 12, 0, 1, 2);
    grid->setRowStretch(13, 1);
    // The warning wraps inside the column instead of widening it.
    column->setFixedWidth(std::max(column->sizeHint().width(), 232));

    Memo1 = new QPlainTextEdit(central);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont memoFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    memoFont.setStyleHint(QFont::SansSerif);
    memoFont.setPointSize(8);
    Memo1->setFont(memoFont);
    Memo1->viewport()->installEventFilter(this);

    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(12, 14, 14, 14);
    row->addWidget(column);
    row->addWidget(Memo1, 1);
    setCentralWidget(central);
    // The text box comes first in the tab order, the buttons after it.
    setTabOrder(Memo1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button5);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(repeatPrecise_, &QPushButton::clicked, this, &TForm1::repeatPreciseClick);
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
    precise_ = computation->addAction(QStringLiteral("Двойная точность"));
    precise_->setObjectName(QStringLiteral("doublePrecision"));
    precise_->setCheckable(true);
    precise_->setChecked(false);
    QAction* compare = computation->addAction(QStringLiteral("Сравнить с ЛП"));
    compare->setObjectName(QStringLiteral("compareWithLp"));
    compare->setShortcut(QKeySequence(Qt::Key_F10));
    connect(compare, &QAction::triggered, this, &TForm1::compareWithLpClick);

    stop_ = new QAction(QStringLiteral("Остановить расчет"), this);
    stop_->setObjectName(QStringLiteral("stopRun"));
    stop_->setShortcut(QKeySequence(Qt::Key_Escape));
    stop_->setEnabled(false);
    addAction(stop_);

    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(saveAs_, &QAction::triggered, this, &TForm1::saveAsClick);
    connect(stop_, &QAction::triggered, this, &TForm1::stopRun);
    connect(precise_, &QAction::toggled, this, [this](bool on) {
        program_->setPrecision(on ? korvel::Precision::precise : korvel::Precision::single);
        refresh();
    });
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_) return;
    activated_ = true;
    FormActivate();
    if (!pendingOpen_.isEmpty()) {
        // After the first paint, so that a message box has the window behind it.
        QTimer::singleShot(0, this, [this] { openFile(std::exchange(pendingOpen_, QString())); });
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    stopRun();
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
}

void TForm1::Button1Click() {
    stopRun();
    program_->clear();
}

void TForm1::Button2Click() {
    if (running_) {
        stopRun();
        return;
    }
    if (modeButtons_->checkedId() != static_cast<int>(korvel::RunMode::toEnd)) {
        program_->continuePress();
        Memo1->moveCursor(QTextCursor::End);
        return;
    }
    running_ = true;
    Button2->setText(QStringLiteral("Стоп"));
    stop_->setEnabled(true);
    runSlice();
}

void TForm1::runSlice() {
    if (!running_) return;
    QElapsedTimer clock;
    clock.start();
    bool goOn = true;
    for (int passes = 1; goOn; ++passes) {
        goOn = program_->pass();
        if (clock.elapsed() >= sliceMilliseconds) break;
        if (passesPerSlice_ > 0 && passes >= passesPerSlice_) break;
    }
    program_->announce();
    Memo1->moveCursor(QTextCursor::End);
    if (goOn)
        runTimer_->start();
    else
        endRun();
}

void TForm1::stopRun() {
    if (!running_) return;
    endRun();
}

void TForm1::endRun() {
    running_ = false;
    runTimer_->stop();
    stop_->setEnabled(false);
    Button2->setText(QStringLiteral("Продолжить"));
}

void TForm1::Button3Click() {
    stopRun();
    const korvel::Outcome result = program_->repeat();
    showRejection(result);
}

void TForm1::Button5Click() {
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
    lastDirectory_ = QFileInfo(path).absolutePath();
    const korvel::Outcome result = program_->open(QFile::encodeName(path).toStdString());
    Memo1->moveCursor(QTextCursor::Start);
    showRejection(result);
}

void TForm1::N4Click() { close(); }

void TForm1::saveAsClick() {
    const QString start = lastDirectory_.isEmpty() ? QDir::currentPath() : lastDirectory_;
    const QString path = chooseSaveFile(this, start);
    if (path.isEmpty()) return;
    box_->flush();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Memo1->toPlainText().toUtf8());
        if (file.commit()) {
            lastDirectory_ = QFileInfo(path).absolutePath();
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

void TForm1::showRejection(const korvel::Outcome& result) {
    if (!result.ok) showMessage(this, fromUtf8(result.message));
}

void TForm1::refresh() {
    box_->flush();
    if (networkView_ != nullptr) networkView_->refresh();

    const auto& verdict = program_->verdict();
    const bool failed = verdict.has_value() && !verdict->optimal();
    const QString note = verdict ? fromUtf8(korvel::lpNote(*verdict)) : QString();
    QStringList warning;
    if (failed)
        warning << fromUtf8(korvel::failureText(*verdict)) +
                       QStringLiteral(". Нажмите «Пров-ка опт» или F10 («Сравнить с ЛП»), чтобы увидеть подробности.");
    if (!note.isEmpty()) warning << note;
    warning_->setText(warning.join(u'\n'));
    warning_->setVisible(!warning.isEmpty());
    repeatPrecise_->setVisible(failed && korvel::precisionMayHelp(*verdict, program_->precision()));

    const auto name = [](korvel::Precision p) {
        return p == korvel::Precision::single ? QStringLiteral("одинарная")
                                              : QStringLiteral("двойная");
    };
    QString precision = QStringLiteral("Точность: %1").arg(name(program_->precision()));
    if (program_->requestedPrecision() != program_->precision())
        precision += QStringLiteral(" (%1 — со следующего чтения сети)")
                         .arg(name(program_->requestedPrecision()));
    precisionLabel_->setText(precision);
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

void TForm1::buildPicture() {
    // The picture of the network shares the text box's place in a splitter.
    auto* splitter = new QSplitter(Qt::Horizontal, centralWidget());
    splitter->setObjectName(QStringLiteral("pictureSplitter"));
    auto* row = static_cast<QBoxLayout*>(centralWidget()->layout());
    delete row->replaceWidget(Memo1, splitter);
    row->setStretchFactor(splitter, 1);
    splitter->addWidget(Memo1);
    networkView_ = new NetworkView(splitter);
    splitter->addWidget(networkView_);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({400, 380});
    networkView_->setDecimalSeparator(QLocale::system().decimalPoint());
    networkView_->setProgram(*program_);

    QMenu* view = MainMenu1->addMenu(QStringLiteral("Вид"));
    view->setObjectName(QStringLiteral("viewMenu"));
    QAction* show = view->addAction(QStringLiteral("Рисунок сети"));
    show->setObjectName(QStringLiteral("showPicture"));
    show->setCheckable(true);
    show->setShortcut(QKeySequence(Qt::Key_F7));
    QAction* fit = view->addAction(QStringLiteral("Вписать рисунок в окно"));
    fit->setObjectName(QStringLiteral("fitPicture"));
    fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QAction* larger = view->addAction(QStringLiteral("Крупнее"));
    larger->setShortcut(QKeySequence::ZoomIn);
    QAction* smaller = view->addAction(QStringLiteral("Мельче"));
    smaller->setShortcut(QKeySequence::ZoomOut);
    // Shown at start where the screen leaves the text box room beside it.
    const QScreen* screen = this->screen();
    const bool room = screen == nullptr || screen->availableGeometry().width() >= 1000;
    show->setChecked(room);
    networkView_->setVisible(room);
    connect(show, &QAction::toggled, networkView_, &QWidget::setVisible);
    connect(fit, &QAction::triggered, networkView_, &NetworkView::fitToWindow);
    connect(larger, &QAction::triggered, networkView_, [this] { networkView_->zoomBy(1.25); });
    connect(smaller, &QAction::triggered, networkView_, [this] { networkView_->zoomBy(0.8); });

    // The export items go after "Сохранить как…".
    QAction* png = new QAction(QStringLiteral("Сохранить рисунок в PNG…"), this);
    png->setObjectName(QStringLiteral("exportPng"));
    QAction* svg = new QAction(QStringLiteral("Сохранить рисунок в SVG…"), this);
    svg->setObjectName(QStringLiteral("exportSvg"));
    const QList<QAction*> items = N1->actions();
    const qsizetype after = items.indexOf(saveAs_);
    QAction* before = after >= 0 && after + 1 < items.size() ? items[after + 1] : nullptr;
    N1->insertAction(before, png);
    N1->insertAction(before, svg);
    connect(png, &QAction::triggered, this, [this] { exportPicture(QStringLiteral("png")); });
    connect(svg, &QAction::triggered, this, [this] { exportPicture(QStringLiteral("svg")); });
}

void TForm1::exportPicture(const QString& suffix) {
    const QString directory = lastDirectory_.isEmpty() ? QDir::currentPath() : lastDirectory_;
    QString path = chooseSaveFile(this, QDir(directory).filePath(QStringLiteral("network.") + suffix));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + suffix;
    QString message;
    const bool saved = suffix == QStringLiteral("svg") ? networkView_->exportSvg(path, message)
                                                       : networkView_->exportPng(path, message);
    if (saved)
        lastDirectory_ = QFileInfo(path).absolutePath();
    else
        showMessage(this, message);
}
