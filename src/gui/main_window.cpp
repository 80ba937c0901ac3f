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
#include <QShowEvent>
#include <QTimer>
#include <utility>

#include "gui/control_column.h"
#include "gui/install_paths.h"
#include "gui/pass_panel.h"
#include "gui/picture_panel.h"
#include "gui/run_slicer.h"

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Korvel"));
    setWindowIcon(korvel::programIcon());
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    column_ = new ControlColumn(central);
    buildTextBox(central);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(12, 14, 14, 14);
    row->addWidget(column_);
    row->addWidget(Memo1, 1);
    setCentralWidget(central);
    // The text box comes first in the tab order, the buttons after it.
    setTabOrder(Memo1, column_->Button1);
    setTabOrder(column_->Button1, column_->Button2);
    setTabOrder(column_->Button2, column_->Button3);
    setTabOrder(column_->Button3, column_->Button5);

    box_ = std::make_unique<korvel::MemoTextBox>(*Memo1);
    program_ = std::make_unique<korvel::Program>(*box_, *column_);
    program_->setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    // Every command of the program ends with one notice; the window redraws then.
    program_->setListener([this] { refresh(); });

    slicer_ = new RunSlicer(*program_, this);
    buildMenu();
    connect(slicer_, &RunSlicer::runningChanged, this, [this](bool running) {
        column_->showRunning(running);
        stop_->setEnabled(running);
    });
    connect(slicer_, &RunSlicer::sliceDone, this, [this] { Memo1->moveCursor(QTextCursor::End); });

    connect(column_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(column_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(column_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(column_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(column_->backButton, &QPushButton::clicked, this, &TForm1::backClick);
    connect(column_->repeatPrecise, &QPushButton::clicked, this, &TForm1::repeatPreciseClick);

    chooseOpenFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Открыть"), start);
    };
    chooseSaveFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Сохранить как"), start);
    };
    showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Korvel"), text);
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

    refresh();
    // The client area of the original window; the menu bar comes on top of it.
    resize(1039, 483 + menuBar()->sizeHint().height());
}

TForm1::~TForm1() = default;

void TForm1::buildTextBox(QWidget* parent) {
    Memo1 = new QPlainTextEdit(parent);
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
    back_ = computation->addAction(QStringLiteral("Назад"));
    back_->setObjectName(QStringLiteral("back"));
    back_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    connect(back_, &QAction::triggered, this, &TForm1::backClick);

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
    });
}

void TForm1::setPassesPerSlice(int passes) { slicer_->setPassesPerSlice(passes); }

bool TForm1::running() const { return slicer_->running(); }

QString TForm1::startFolder() const {
    return lastDirectory_.isEmpty() ? QDir::currentPath() : lastDirectory_;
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

void TForm1::FormActivate() { program_->activate(); }

void TForm1::Button1Click() {
    stopRun();
    program_->clear();
}

void TForm1::Button2Click() {
    if (slicer_->running()) {
        stopRun();
        return;
    }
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

void TForm1::backClick() {
    stopRun();
    program_->back();
}

void TForm1::saveAsClick() {
    const QString path = chooseSaveFile(this, startFolder());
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

void TForm1::showRejection(const korvel::Outcome& result) {
    if (!result.ok) showMessage(this, fromUtf8(result.message));
}

void TForm1::refresh() {
    box_->flush();
    column_->backButton->setEnabled(program_->canGoBack());
    back_->setEnabled(program_->canGoBack());
    if (passes_ != nullptr) passes_->refresh();
    if (picture_ != nullptr) picture_->refresh();

    const auto& verdict = program_->verdict();
    QString warning;
    if (verdict.has_value() && !verdict->optimal())
        warning = fromUtf8(korvel::failureText(*verdict)) +
                  QStringLiteral(". Нажмите «Пров-ка опт», чтобы увидеть подробности.");
    column_->showVerdict(warning, program_->precision() == korvel::Precision::single);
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
