// The network table: the header's fields and one row per arc, beside the
// picture, in step with the network lines of the text box both ways. A cell's
// edit rewrites its line in the document, in one edit block of the text box's
// own undo stack, so Ctrl+Z in either takes it back; the text's edits come
// back into the table. The rules and words are the core's (app/network_text.h).
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

#include "app/network_text.h"

class QAction;
class QGraphicsView;
class QLabel;
class QTabWidget;
class QPlainTextEdit;
class QTableView;
class QTextDocument;
class NetworkEditor;

// The header (one row) or the arcs (one row each) of the editor's text.
class NetworkTableModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum class Part { header, arcs };
    NetworkTableModel(NetworkEditor& editor, Part part, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The text's row of a table row: 0 for the header, j for arc j.
    int textRow(int row) const { return part_ == Part::header ? 0 : row + 1; }
    // After the text changed: rows added or gone reset the table, else cells change.
    void follow(int rowsBefore);

  private:
    NetworkEditor& editor_;
    Part part_;
};

// The cell's editor says what the reader would say of its text as it is typed.
class CheckedCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

  public:
    CheckedCellDelegate(NetworkEditor& editor, QObject* parent)
        : QStyledItemDelegate(parent), editor_(editor) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  private:
    NetworkEditor& editor_;
};

class NetworkEditor final : public QWidget {
    Q_OBJECT

  public:
    NetworkEditor(QPlainTextEdit& memo, std::function<korvel::Precision()> precision,
                  QWidget* parent = nullptr);

    // A node beyond m typed into a cell: whether to raise m to `nodes`.
    // Replaceable so that tests need no dialog.
    std::function<bool(QWidget* parent, int node, int nodes)> askRaiseNodes;

    // Reads the text box again now (it is read after every change of it anyway,
    // once the event loop turns).
    void sync();
    const korvel::NetworkText& text() const { return text_; }

    // The table's edits; each is one undoable edit of the text box. Whether the text changed.
    bool setCell(int row, int field, const QString& typed);
    bool addArc();         // after the current arc, or at the end
    bool deleteArc();      // the current arc
    bool moveArc(int by);  // the current arc up (-1) or down (+1)
    // The picture's edits, one undoable edit of the text box each, as the table's.
    // m raised by one: the new node's number, or -1 where m does not read.
    int addNode();
    // A new last arc between two nodes with the new arc's numbers, its row chosen.
    bool addArcBetween(int from, int to);
    bool deleteArcRow(int arc);
    // The arc shown as the current row, 1-based; 0 for none.
    int currentArc() const;
    void chooseArc(int arc);

    // A double click on an arc of the picture opens its row here, in `tabs`.
    void followPicture(QGraphicsView& picture, QTabWidget& tabs);

    QTableView* headerView() const { return headerView_; }
    QTableView* arcView() const { return arcView_; }
    // The last refusal of an edit (an empty cell, a field after a missing one).
    QString lastRefusal() const { return refusal_; }
    // Says below the table what the reader says of the cell chosen or being typed into.
    void showMessage(const QString& text);
    QLabel* message() const { return message_; }

  signals:
    // The table's text changed (after sync()).
    void textChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableView* makeView(NetworkTableModel* model, const char* name);
    bool apply(const korvel::TextEdit& edit, int chosenArc);
    void buildActions();
    void showCurrentMessage();

    QPlainTextEdit& memo_;
    QTextDocument& document_;
    std::function<korvel::Precision()> precision_;
    korvel::NetworkText text_;
    NetworkTableModel* headerModel_ = nullptr;
    NetworkTableModel* arcModel_ = nullptr;
    QTableView* headerView_ = nullptr;
    QTableView* arcView_ = nullptr;
    QLabel* message_ = nullptr;
    QAction* addAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* upAction_ = nullptr;
    QAction* downAction_ = nullptr;
    QString refusal_;
    bool syncDue_ = false;
    QGraphicsView* picture_ = nullptr;
    QTabWidget* tabs_ = nullptr;
};
