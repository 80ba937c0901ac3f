/*
 * Shows a network as a one-row header table and an arc table, and edits it in the text document
 * itself, which stays the single store. sync() parses the document into text_, and both table
 * models read their cells from there. An edit asks text_ for a list of line splices, apply()
 * writes them into the document as one undo step, then sync() parses again and the models announce
 * the change. Changes made elsewhere in the document only set syncDue_ and are parsed on the next
 * turn of the event loop, so the editing methods first catch up if a sync is due.
 */
#include "gui/network_editor.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "network/network.h"

namespace {

// The same shade as #ffd8d8 in createEditor(); change both together, so that a refused cell looks
// alike at rest and while typed.
const QColor refusedBackground(0xff, 0xd8, 0xd8);

// Short titles, so that five columns fit beside the picture; the whole name is the tooltip.
QStringList headerTitles(bool whole) {
    // The position in the list is the field number: flags() locks field 1, and holdsNode() takes
    // fields 2 and 3 for nodes.
    return whole
               ? QStringList{NetworkEditor::tr("m — число узлов"),
                             NetworkEditor::tr("n — число дуг"), NetworkEditor::tr("S — источник"),
                             NetworkEditor::tr("T — сток"), NetworkEditor::tr("R — ресурс")}
               : QStringList{NetworkEditor::tr("m узлов"), NetworkEditor::tr("n дуг"),
                             NetworkEditor::tr("S источник"), NetworkEditor::tr("T сток"),
                             NetworkEditor::tr("R ресурс")};
}

// Here too the order is the field order: addArcBetween() writes the two ends to fields 0 and 1 and
// puts the cursor on field 2.
QStringList arcTitles(bool whole) {
    return whole ? QStringList{NetworkEditor::tr("s — начало дуги"),
                               NetworkEditor::tr("t — конец дуги"),
                               NetworkEditor::tr("c — пропускная способность"),
                               NetworkEditor::tr("p — цена"),
                               NetworkEditor::tr("k — коэффициент передачи")}
                 : QStringList{NetworkEditor::tr("s из"), NetworkEditor::tr("t в"),
                               NetworkEditor::tr("c пропуск."), NetworkEditor::tr("p цена"),
                               NetworkEditor::tr("k коэфф.")};
}

// Whether a field holds a node: the header's S and T, an arc's two ends.
bool holdsNode(int row, int field) { return row == 0 ? field == 2 || field == 3 : field < 2; }

// Lines of the text box: its blocks, but a last empty one, which is the place after the last line
// end.
int lineCount(const QTextDocument& doc) {
    // "a\nb\n" has three blocks and counts as 2 lines, "a\nb" has two blocks and also counts as 2,
    // and an empty document has one empty block and counts as 0.
    return doc.blockCount() - (doc.lastBlock().text().isEmpty() ? 1 : 0);
}

// Lines [first, first + removed) of the document give way to `inserted`.
void replaceLines(QTextCursor& cursor, const korvel::LineSplice& splice) {
    QTextDocument& doc = *cursor.document();
    QStringList inserted;
    for (const std::string& line : splice.inserted) inserted << QString::fromStdString(line);
    const QTextBlock first = doc.findBlockByNumber(splice.first);
    if (splice.removed == 0) {
        // A text that ends with a line end still has a valid empty block after its last line, so
        // appending there also comes this way and keeps the final line end.
        if (first.isValid()) {
            cursor.setPosition(first.position());
            cursor.insertText(inserted.join(u'\n') + u'\n');
        } else {
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(u'\n' + inserted.join(u'\n'));
        }
        return;
    }
    const QTextBlock last = doc.findBlockByNumber(splice.first + splice.removed - 1);
    int start = first.position();
    int end = last.position() + last.length() - 1;
    if (inserted.isEmpty()) {
        // The line end goes with the lines: the one after them, or else the one before.
        if (last.next().isValid())
            end = last.next().position();
        else if (first.previous().isValid())
            start = first.position() - 1;
    }
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    if (inserted.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(inserted.join(u'\n'));
}

}  // namespace

// The model keeps no cells of its own, so whoever replaces the editor's text must call follow()
// afterwards, or the view goes on showing old values.
NetworkTableModel::NetworkTableModel(NetworkEditor& editor, Part part, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), part_(part) {}

int NetworkTableModel::rowCount(const QModelIndex& parent) const {
    // A table has no children: a valid parent is a cell, and Qt expects 0 rows and columns below
    // it.
    if (parent.isValid()) return 0;
    return part_ == Part::header ? 1 : editor_.text().rows();
}

int NetworkTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : korvel::NetworkText::fieldCount;
}

QVariant NetworkTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const korvel::NetworkText& text = editor_.text();
    const int row = textRow(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(text.cell(row, index.column()));
        // The tooltip is also where showCurrentMessage() gets its text, so this role must go on
        // carrying the refusal.
        case Qt::ToolTipRole: {
            const std::string said = text.refusal(row, index.column());
            return said.empty() ? QVariant() : QVariant(QString::fromStdString(said));
        }
        case Qt::BackgroundRole:
            return text.refusal(row, index.column()).empty() ? QVariant()
                                                             : QVariant(refusedBackground);
        default:
            return {};
    }
}

QVariant NetworkTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (orientation == Qt::Horizontal) {
        const bool whole = role == Qt::ToolTipRole;
        const QStringList titles = part_ == Part::header ? headerTitles(whole) : arcTitles(whole);
        return section >= 0 && section < titles.size() ? titles[section] : QVariant();
    }
    if (role == Qt::ToolTipRole) return {};
    // Arcs are numbered from 1, as in currentArc() and chooseArc(); row 0 in the editor's
    // numbering is the header.
    return part_ == Part::header ? QVariant(QString()) : QVariant(section + 1);
}

Qt::ItemFlags NetworkTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The arc count follows the rows.
    if (index.isValid() && !(part_ == Part::header && index.column() == 1))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool NetworkTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Closing a cell editor commits its text even if nothing was typed; without this test that
    // would go through the whole edit path.
    if (value.toString() == data(index, Qt::EditRole).toString()) return false;
    // dataChanged is not emitted here: a successful edit reaches follow() through apply() and
    // sync(), and a refused one changes no cell.
    return editor_.setCell(textRow(index.row()), index.column(), value.toString());
}

// Takes the old count as an argument because rowCount() already reads the new text. It is not
// known which rows came or went, so a different count resets the model. That drops the view's
// current cell, and apply() has to choose an arc again.
void NetworkTableModel::follow(int rowsBefore) {
    if (rowCount() != rowsBefore) {
        beginResetModel();
        endResetModel();
        return;
    }
    // With no rows the last index would be built from row -1.
    if (rowCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QWidget* CheckedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    auto* line = new QLineEdit(parent);
    line->setObjectName(QStringLiteral("cellEditor"));
    // The cast holds because makeView() gives this delegate only to views of a NetworkTableModel;
    // a proxy model in between would break it. Row and field are copied, since the index is not
    // meant to be kept after this call.
    const int row = static_cast<const NetworkTableModel*>(index.model())->textRow(index.row());
    const int field = index.column();
    // textEdited comes only from the user's typing, not when the delegate fills in the cell's
    // value, so opening a cell raises no message. The check only informs; whether the value is
    // taken is decided by setCell().
    connect(line, &QLineEdit::textEdited, line, [this, line, row, field](const QString& typed) {
        const QString said =
            QString::fromStdString(editor_.text().refusal(row, field, typed.toStdString()));
        line->setToolTip(said);
        line->setProperty("refusal", said);
        line->setStyleSheet(said.isEmpty() ? QString()
                                           : QStringLiteral("QLineEdit { background: #ffd8d8; }"));
        // Said below the table as it is typed; the tooltip tells it again under the mouse.
        editor_.showMessage(said);
    });
    return line;
}

// The document is bound once, so the memo must keep this same document for the editor's lifetime.
// The precision is a function because it is asked anew at each sync().
NetworkEditor::NetworkEditor(QPlainTextEdit& memo, std::function<korvel::Precision()> precision,
                             QWidget* parent)
    : QWidget(parent), memo_(memo), document_(*memo.document()), precision_(std::move(precision)) {
    setObjectName(QStringLiteral("networkEditor"));
    askRaiseNodes = [](QWidget* owner, int node, int nodes) {
        return QMessageBox::question(
                   owner, QStringLiteral("Korvel"),
                   tr("Узла %1 в сети нет (узлы 0..%2). Увеличить число узлов m до %3?")
                       .arg(node)
                       .arg(nodes - 2)
                       .arg(nodes)) == QMessageBox::Yes;
    };
    headerModel_ = new NetworkTableModel(*this, NetworkTableModel::Part::header, this);
    arcModel_ = new NetworkTableModel(*this, NetworkTableModel::Part::arcs, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    headerView_ = makeView(headerModel_, "networkHeaderTable");
    // One row: as high as it is.
    headerView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerView_->setFixedHeight(headerView_->horizontalHeader()->sizeHint().height() +
                                headerView_->verticalHeader()->defaultSectionSize() + 4);
    layout->addWidget(headerView_);
    arcView_ = makeView(arcModel_, "networkArcTable");
    // Needs both views, as it adds actions to them; that is why arcView_ is made before the
    // buttons but laid out below them.
    buildActions();
    auto* buttons = new QHBoxLayout;
    for (QAction* action : {addAction_, deleteAction_, upAction_, downAction_}) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setObjectName(action->objectName() + QStringLiteral("Button"));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(arcView_, 1);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("cellMessage"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    layout->addWidget(message_);
    for (QTableView* view : {headerView_, arcView_})
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { showCurrentMessage(); });

    // One edit can send many of these signals; the flag joins them into one parse after the change
    // is complete. If sync() has run in the meantime, as it does from apply(), the timer finds the
    // flag cleared and does nothing.
    connect(&document_, &QTextDocument::contentsChange, this, [this] {
        if (syncDue_) return;
        syncDue_ = true;
        QTimer::singleShot(0, this, [this] {
            if (syncDue_) sync();
        });
    });
    // Must stay last: it uses the models, the actions and the message label.
    sync();
}

QTableView* NetworkEditor::makeView(NetworkTableModel* model, const char* name) {
    auto* view = new QTableView(this);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setItemDelegate(new CheckedCellDelegate(*this, view));
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->installEventFilter(this);
    return view;
}

void NetworkEditor::buildActions() {
    const auto make = [this](const QString& text, const char* name, const QKeySequence& key,
                             auto handler) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        // The key works only while a table holding the action, or a child of it, has the focus, so
        // Delete in the text box still deletes text.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setToolTip(
            QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, this, handler);
        arcView_->addAction(action);
        return action;
    };
    addAction_ = make(tr("Добавить дугу"), "addArcAction", QKeySequence(Qt::Key_Insert),
                      [this] { addArc(); });
    deleteAction_ = make(tr("Удалить дугу"), "deleteArcAction", QKeySequence(Qt::Key_Delete),
                         [this] { deleteArc(); });
    upAction_ = make(tr("Выше"), "moveArcUpAction", QKeySequence(Qt::CTRL | Qt::Key_Up),
                     [this] { moveArc(-1); });
    downAction_ = make(tr("Ниже"), "moveArcDownAction", QKeySequence(Qt::CTRL | Qt::Key_Down),
                       [this] { moveArc(+1); });
    // Insert adds an arc from the header too.
    headerView_->addAction(addAction_);
    // The menu lists the actions that make() added to this view, in the order they were made.
    arcView_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void NetworkEditor::sync() {
    syncDue_ = false;
    // Must be read before text_ is replaced, as follow() compares it with the new count: 4 before
    // and 3 after means a reset.
    const int rowsBefore = text_.rows();
    const int lines = lineCount(document_);
    text_ = korvel::NetworkText(
        lines, [this](int i) { return document_.findBlockByNumber(i).text().toStdString(); },
        precision_ ? precision_() : korvel::Precision::single);
    // The header has one row whatever the text holds, so this never resets and the header's
    // current cell survives.
    headerModel_->follow(1);
    arcModel_->follow(rowsBefore);
    const bool arcs = text_.rows() > 0;
    deleteAction_->setEnabled(arcs);
    upAction_->setEnabled(arcs);
    downAction_->setEnabled(arcs);
    // A model reset clears the current cell without a currentChanged signal, so the message is
    // brought up to date here.
    showCurrentMessage();
    emit textChanged();
}

void NetworkEditor::showMessage(const QString& text) { message_->setText(text); }

// The cell that has the keyboard: the header's or the arcs'.
void NetworkEditor::showCurrentMessage() {
    const QWidget* focus = QApplication::focusWidget();
    // isAncestorOf() also covers an open cell editor, which is a child of the view. With the focus
    // outside both tables the arcs' cell is used.
    const bool header =
        focus != nullptr && (focus == headerView_ || headerView_->isAncestorOf(focus));
    const QTableView* view = header ? headerView_ : arcView_;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) {
        message_->clear();
        return;
    }
    message_->setText(current.data(Qt::ToolTipRole).toString());
}

// Returns true only if the document was changed; a refusal leaves it untouched and shows the
// reason. chosenArc is numbered as after the edit, and 0 leaves the choice alone.
bool NetworkEditor::apply(const korvel::TextEdit& edit, int chosenArc) {
    refusal_ = QString::fromStdString(edit.refusal);
    if (!edit.ok()) {
        showMessage(refusal_);
        return false;
    }
    if (edit.splices.empty()) return false;
    QTextCursor cursor(&document_);
    // One edit block: one step of the text box's undo.
    cursor.beginEditBlock();
    // From the last splice to the first: a splice that adds or removes lines shifts the numbers
    // below it, while those above stay valid. This counts on the splices being in ascending order.
    for (auto s = edit.splices.rbegin(); s != edit.splices.rend(); ++s) replaceLines(cursor, *s);
    cursor.endEditBlock();
    // Not left to the timer: chooseArc() checks its number against the new row count.
    sync();
    chooseArc(chosenArc);
    return true;
}

bool NetworkEditor::setCell(int row, int field, const QString& typed) {
    if (syncDue_) sync();
    std::vector<korvel::CellText> cells{{row, field, typed.trimmed().toStdString()}};
    bool whole = false;
    const int node = typed.trimmed().toInt(&whole);
    const int nodes = text_.nodeCount();
    // Nodes count from 0, so with 5 nodes a typed 5 is the first one missing, and the offer is to
    // raise m to 6. The limit on node keeps the new m within maxNodes.
    if (holdsNode(row, field) && whole && nodes > 0 && node >= nodes && node < korvel::maxNodes &&
        askRaiseNodes(this, node, node + 1))
        cells.push_back({0, 0, std::to_string(node + 1)});
    // Both cells go in one edit, so a single undo takes back the node and the raised m. If the
    // offer is declined, the typed value goes alone and text_ judges it.
    return apply(text_.setCells(cells), row > 0 ? row : currentArc());
}

bool NetworkEditor::addArc() {
    if (syncDue_) sync();
    // The new arc goes after the current one: with arc 2 current it becomes arc 3. With none
    // current it goes to the end.
    const int at = currentArc() > 0 ? currentArc() + 1 : text_.rows() + 1;
    if (!apply(text_.addArc(at, text_.newArcFields()), at)) return false;
    // A new arc is typed from its first field on.
    arcView_->setCurrentIndex(arcModel_->index(at - 1, 0));
    return true;
}

bool NetworkEditor::deleteArc() {
    if (syncDue_) sync();
    const int arc = currentArc();
    if (arc < 1) return false;
    // rows() is still the old count here. Deleting arc 2 of 5 chooses the arc that moved up to 2,
    // deleting 5 of 5 chooses 4, and deleting the only arc gives 0, which chooses nothing.
    return apply(text_.deleteArc(arc), std::min(arc, text_.rows() - 1));
}

bool NetworkEditor::moveArc(int by) {
    if (syncDue_) sync();
    const int arc = currentArc();
    const int to = arc + by;
    // Arc 1 moved up or the last moved down stops here without a message.
    if (arc < 1 || to < 1 || to > text_.rows()) return false;
    return apply(text_.moveArc(arc, to), to);
}

// Returns the number of the new node, or -1. With 5 nodes, 0 to 4, m becomes 6 and the result is
// 5, the old count.
int NetworkEditor::addNode() {
    if (syncDue_) sync();
    const int nodes = text_.nodeCount();
    if (nodes <= 0 || !text_.refusal(0, 0).empty()) {
        showMessage(QString::fromStdString(text_.refusal(0, 0)));
        return -1;
    }
    if (nodes >= korvel::maxNodes) return -1;
    return apply(text_.setCell(0, 0, std::to_string(nodes + 1)), currentArc()) ? nodes : -1;
}

// Unlike addArc() this appends at the end, whatever arc is current. The ends replace those of the
// suggested fields; whether the arc is accepted is left to text_.
bool NetworkEditor::addArcBetween(int from, int to) {
    if (syncDue_) sync();
    std::array<std::string, korvel::NetworkText::fieldCount> fields = text_.newArcFields();
    fields[0] = std::to_string(from);
    fields[1] = std::to_string(to);
    const int at = text_.rows() + 1;
    if (!apply(text_.addArc(at, fields), at)) return false;
    // Its numbers are typed next: the capacity first.
    arcView_->setCurrentIndex(arcModel_->index(at - 1, 2));
    return true;
}

bool NetworkEditor::deleteArcRow(int arc) {
    if (syncDue_) sync();
    // Checked after the sync, since the number comes from the caller and not from the table.
    if (arc < 1 || arc > text_.rows()) return false;
    return apply(text_.deleteArc(arc), std::min(arc, text_.rows() - 1));
}

int NetworkEditor::currentArc() const {
    const QModelIndex current = arcView_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void NetworkEditor::chooseArc(int arc) {
    if (arc < 1 || arc > text_.rows()) return;
    // The column is kept when the current cell survived, as after a move; after a reset it is -1
    // and becomes the first.
    const int column = std::max(arcView_->currentIndex().column(), 0);
    arcView_->setCurrentIndex(arcModel_->index(arc - 1, column));
}

void NetworkEditor::followPicture(QGraphicsView& picture, QTabWidget& tabs) {
    picture_ = &picture;
    tabs_ = &tabs;
    // Mouse events of a graphics view arrive at its viewport, so the filter goes there. Both
    // pointers are kept, so the picture and the tabs must outlive their use in eventFilter().
    picture.viewport()->installEventFilter(this);
}

// The arc under a point of the picture, as the picture names its items ("arc-3"); 0 for none.
static int arcAt(const QGraphicsView& picture, const QPoint& point) {
    // Only the topmost item counts: one lying over an arc hides it from this search.
    const QGraphicsItem* item = picture.itemAt(point);
    if (item == nullptr) return 0;
    const QString id = item->data(0).toString();
    // "arc-12" gives 12; a rest that is not a number gives 0, the same as no arc.
    return id.startsWith(QStringLiteral("arc-")) ? id.mid(4).toInt() : 0;
}

bool NetworkEditor::eventFilter(QObject* watched, QEvent* event) {
    if (picture_ != nullptr && watched == picture_->viewport() &&
        event->type() == QEvent::MouseButtonDblClick) {
        const int arc = arcAt(*picture_, static_cast<QMouseEvent*>(event)->position().toPoint());
        // The picture may show a different state from the text, so its arc number is checked
        // against the present rows.
        if (arc > 0 && arc <= text_.rows()) {
            tabs_->setCurrentWidget(this);
            chooseArc(arc);
            arcView_->setFocus();
            return true;
        }
    }
    // Ctrl+Z and its redo in the table are the text box's: a table edit is one of its steps.
    if (watched == headerView_ || watched == arcView_) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool undo = key->matches(QKeySequence::Undo);
            const bool redo = key->matches(QKeySequence::Redo);
            if (undo || redo) {
                // Accepting the ShortcutOverride makes Qt deliver the key to the table as a
                // KeyPress instead of firing a window shortcut. The undo itself waits for that
                // KeyPress, so one stroke takes back one step.
                event->accept();
                if (event->type() == QEvent::KeyPress) {
                    if (undo)
                        document_.undo();
                    else
                        document_.redo();
                    // The document's signal only schedules a sync; running it now shows the result
                    // before the next key arrives.
                    sync();
                }
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
