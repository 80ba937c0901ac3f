/*
 * Puts a splitter in the text box's place with the network view beside it, and wires that view to
 * a menu and two export items. The key and tree actions are connected with the view both ways, so
 * a change on either side shows on the other. exportPicture() takes a path from the window's
 * dialogs, completes and checks it, has the view write the file and reports the outcome through
 * the same dialogs.
 */
#include "gui/picture_panel.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <utility>

#include "gui/network_view.h"
#include "gui/save_target.h"

PicturePanel::PicturePanel(QWidget* textBox, QMenuBar* menus, QMenu* fileMenu, QAction* after,
                           korvel::Program& program, Dialogs dialogs, QWidget* window)
    : QObject(window), dialogs_(std::move(dialogs)) {
    // The picture shares the text box's place in a splitter.
    QWidget* holder = textBox->parentWidget();
    splitter_ = new QSplitter(Qt::Horizontal, holder);
    splitter_->setObjectName(QStringLiteral("pictureSplitter"));
    // The cast is unchecked: the text box must sit in a parent whose layout is a QBoxLayout.
    auto* row = static_cast<QBoxLayout*>(holder->layout());
    // replaceWidget() hands back the old layout item, which the caller must delete; the text box
    // itself lives on and is reparented by addWidget() below.
    delete row->replaceWidget(textBox, splitter_);
    row->setStretchFactor(splitter_, 1);
    splitter_->addWidget(textBox);
    view_ = new NetworkView(splitter_);
    splitter_->addWidget(view_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setSizes({400, 380});
    // A grip that shows where the panes part, darker under the mouse; the
    // splitters inside (the timeline's) take it too.
    splitter_->setStyleSheet(QStringLiteral(
        "QSplitter::handle { background: #cfd8dc; margin: 0 2px; border-radius: 1px; }"
        "QSplitter::handle:hover { background: #90a4ae; }"));
    view_->setDecimalSeparator(QLocale::system().decimalPoint());
    view_->setProgram(program);

    QMenu* menu = menus->addMenu(tr("Вид"));
    menu->setObjectName(QStringLiteral("viewMenu"));
    show_ = menu->addAction(tr("Рисунок сети"));
    show_->setObjectName(QStringLiteral("showPicture"));
    show_->setCheckable(true);
    show_->setShortcut(QKeySequence(Qt::Key_F7));
    key_ = menu->addAction(tr("Условные обозначения"));
    key_->setObjectName(QStringLiteral("showPictureKey"));
    key_->setCheckable(true);
    // Taken from the view before the signals are connected, so the action starts in agreement with
    // it.
    key_->setChecked(view_->keyShown());
    key_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F7));
    tree_ = menu->addAction(tr("Только дерево меток и путь"));
    tree_->setObjectName(QStringLiteral("treeView"));
    tree_->setCheckable(true);
    tree_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // Building on the picture: the context menu's actions, here too.
    menu->addAction(view_->addNodeAction());
    menu->addAction(view_->relayoutAction());
    QAction* fit = menu->addAction(tr("Вписать рисунок в окно"));
    fit->setObjectName(QStringLiteral("fitPicture"));
    fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QAction* larger = menu->addAction(tr("Крупнее"));
    larger->setShortcut(QKeySequence::ZoomIn);
    QAction* smaller = menu->addAction(tr("Мельче"));
    smaller->setShortcut(QKeySequence::ZoomOut);
    // Shown at start where the screen leaves the text box room beside it.
    const QScreen* screen = window->screen();
    // A width of 1000 shows the picture and 999 starts without it; an unknown screen counts as
    // having room.
    const bool room = screen == nullptr || screen->availableGeometry().width() >= 1000;
    show_->setChecked(room);
    // Set directly, since toggled is connected only below and would not be emitted anyway for an
    // action left unchecked.
    view_->setVisible(room);
    connect(show_, &QAction::toggled, view_, &QWidget::setVisible);
    connect(key_, &QAction::toggled, view_, &NetworkView::setKeyShown);
    // The pair of connections cannot loop through the action, as setChecked() emits toggled only
    // when the state changes.
    connect(view_, &NetworkView::keyShownChanged, key_, &QAction::setChecked);
    connect(tree_, &QAction::toggled, view_, &NetworkView::setTreeView);
    connect(view_, &NetworkView::treeViewChanged, tree_, &QAction::setChecked);
    connect(fit, &QAction::triggered, view_, &NetworkView::fitToWindow);
    // The two factors are reciprocal, 1.25 × 0.8 = 1, so a step larger and a step smaller cancel
    // out.
    connect(larger, &QAction::triggered, view_, [this] { view_->zoomBy(1.25); });
    connect(smaller, &QAction::triggered, view_, [this] { view_->zoomBy(0.8); });

    QAction* png = new QAction(tr("Сохранить рисунок в PNG…"), window);
    png->setObjectName(QStringLiteral("exportPng"));
    QAction* svg = new QAction(tr("Сохранить рисунок в SVG…"), window);
    svg->setObjectName(QStringLiteral("exportSvg"));
    const QList<QAction*> items = fileMenu->actions();
    const qsizetype at = items.indexOf(after);
    // With `after` at index 2 the items go before index 3. If it is last or not in the menu,
    // `before` is null and insertAction() appends. Both insertions use the same `before`, which
    // keeps PNG ahead of SVG.
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    fileMenu->insertAction(before, png);
    fileMenu->insertAction(before, svg);
    connect(png, &QAction::triggered, this, [this] { exportPicture(QStringLiteral("png")); });
    connect(svg, &QAction::triggered, this, [this] { exportPicture(QStringLiteral("svg")); });
}

void PicturePanel::refresh() { view_->refresh(); }

void PicturePanel::exportPicture(const QString& suffix) {
    QString path = dialogs_.chooseSaveFile(suffix);
    if (path.isEmpty()) return;
    // "net" becomes "net.png", while "net.jpg" keeps its ending. This is done before the check
    // below, so that the check sees the final path.
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + suffix;
    QString message = korvel::refusedSaveTarget(path);
    if (!message.isEmpty()) {
        dialogs_.showMessage(message);
        return;
    }
    // The export may first wait for a layout under way.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Any suffix other than "svg" is written as PNG. `message` is empty here and is shown only if
    // the export fails.
    const bool saved = suffix == QStringLiteral("svg") ? view_->exportSvg(path, message)
                                                       : view_->exportPng(path, message);
    QGuiApplication::restoreOverrideCursor();
    if (saved)
        dialogs_.saved(path);
    else
        dialogs_.showMessage(message);
}
