// The picture of the network beside the text box: the same drawing as the SVG
// export, shown in a QGraphicsView that zooms with the wheel and fits the window.
// The layout runs off the window's thread; the legend stands fixed above the view.
// A network is laid out both across and down, and the view shows the way that
// fits its pane at the larger scale; texts too small to read at the view's zoom
// are left out, and those of an arc or node come back under the mouse. The
// network can be built on it (picture_editing.h): a node dragged keeps its place.
//
// The view wires its parts, one job each, and keeps the zoom, the fit, the
// hover and the legend: ShownPicture says what is shown, LayoutScheduler lays
// it out off the window's thread, SceneBuilder turns the drawing into items,
// HeldLayout keeps the places held while building, PictureGestures turns the
// mouse and the keys into edits, PictureExport writes the files.
#pragma once

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/program.h"
#include "gui/held_layout.h"
#include "gui/layout_scheduler.h"
#include "gui/picture_gestures.h"
#include "gui/scene_builder.h"
#include "gui/shown_picture.h"
#include "picture/drawing.h"
#include "picture/layout.h"
#include "picture/picture.h"

class QAction;
class QTimer;

namespace korvel {
struct NetworkPreview;
}
class LegendBand;

class NetworkView final : public QGraphicsView {
    Q_OBJECT

  public:
    explicit NetworkView(QWidget* parent = nullptr);
    ~NetworkView() override;

    // The program whose tables are drawn; it is asked to keep its labellings.
    void setProgram(korvel::Program& program);
    void setDecimalSeparator(const QString& separator) { separator_ = separator.toStdString(); }

    // After every command. A run to the end calls it for every slice, so the
    // drawing follows at most a few times a second, and the last state always.
    // A network not laid out yet is laid out on a worker thread; meanwhile the
    // view shows the picture it had, or a plain placeholder.
    void refresh();
    void redrawNow();

    void fitToWindow();
    void zoomBy(double factor);
    double zoom() const;

    // Both wait for a layout under way, so that they save the current network.
    bool exportPng(const QString& path, QString& message);
    bool exportSvg(const QString& path, QString& message);

    const korvel::picture::Picture& picture() const { return picture_; }
    const korvel::picture::Drawing& drawing() const { return drawing_; }

    // A layout is under way (or waits for the one under way to end).
    bool layoutPending() const;
    // Runs the event loop until no layout is pending and the picture is drawn;
    // false when the time ran out. For tests and the screenshot tool.
    bool waitForLayout(int milliseconds = 30000);
    // Why the picture could not be laid out, shown in the view; empty when it could.
    QString layoutMessage() const { return message_; }
    // How Graphviz is asked (tests force a failure with an unknown engine).
    void setLayoutSettings(const korvel::picture::LayoutSettings& settings);
    // The legend and the caption, fixed above the picture whatever its zoom.
    QWidget* legend() const;
    // Whether the legend shows its key of colours and lines or only the caption
    // (a click on the legend switches).
    void setKeyShown(bool shown);
    bool keyShown() const { return keyShown_; }
    // Builds the scene anew from the picture shown, as after a new layout
    // (the benchmark's first drawing).
    void redrawScene();

    // Draws a kept pass of the program's history instead of its latest state; -1: the latest.
    void showPass(int pass);
    int shownPass() const { return shown_.shownPass(); }
    // Only the label tree and the path or cycle of the pass shown, laid out anew
    // for each pass: the view that keeps a large network readable.
    void setTreeView(bool on);
    bool treeView() const { return shown_.treeView(); }
    // Networks with more nodes than this open in the tree view.
    static constexpr int treeViewNodes = korvel::picture::treeViewNodes;
    static bool opensInTreeView(int nodeCount) { return nodeCount > treeViewNodes; }
    // Larger pictures are not laid out: the view says so instead.
    static constexpr int largestPicture = korvel::picture::largestPicture;
    // Whether the layout shown runs down the pane rather than across it.
    bool downwards() const;
    // No text is shown smaller than this many pixels at the view's zoom.
    static constexpr double readablePixels = 9;

    // Marks one arc or node ("arc-3", "node-5" as the drawing names them); "" marks
    // none. `reveal` scrolls the mark into view.
    void highlight(const std::string& groupId, bool reveal = true);
    // Marks in red the arcs and nodes a practice answer got wrong ("arc-3",
    // "node-5"); none: none marked. Kept through redraws until changed.
    void markMistakes(std::vector<std::string> groupIds);

    // The network as typed, drawn instead of the program's with the reader's
    // refusals marked; null: the program's again.
    void setPreview(std::shared_ptr<const korvel::NetworkPreview> preview);
    const korvel::NetworkPreview* preview() const { return shown_.preview(); }

    // Nodes placed by hand (a drag) keep their places, by number, through edits
    // and runs until relayout(). Points in the scene.
    void placeNode(int node, QPointF scenePoint);
    // Before an edit made on the picture: from now on every node keeps its place
    // through edits (new ones placed beside), and the view its zoom and scroll,
    // until relayout().
    void holdStill();
    bool heldStill() const { return held_.held(); }
    void relayout();
    const korvel::picture::HandPlaces& handPlaces() const { return held_.handPlaces(); }
    // Where a node's centre is drawn; null where it is not.
    std::optional<QPointF> nodeCentre(int node) const;
    // The arc chosen by a click, which Del deletes; 0 for none.
    int chosenArc() const;
    void chooseArc(int arc);

    // "Добавить узел", "Удалить дугу", "Расположить заново": in the context menu
    // and, the first and the last, in the "Вид" menu.
    QAction* addNodeAction() const { return gestures_->addNodeAction(); }
    QAction* deleteArcAction() const { return gestures_->deleteArcAction(); }
    QAction* relayoutAction() const { return gestures_->relayoutAction(); }

  signals:
    // The arc under the mouse, 0 when it leaves every arc.
    void arcHovered(int arc);
    // Edits asked for on the picture, for the network text to make. A node to
    // add is put at a point of the viewport where `atPoint`.
    void addNodeRequested(QPoint point, bool atPoint);
    void arcDrawn(int from, int to);
    void deleteArcRequested(int arc);
    void arcChosen(int arc);
    void keyShownChanged(bool shown);
    void treeViewChanged(bool on);

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    korvel::picture::Drawing exportedDrawing(korvel::picture::Drawing out) const;
    void draw();
    // Picks the way that fits the pane at the larger scale; true when it changed.
    bool chooseWay();
    double fitOf(const korvel::picture::Layout& layout) const;
    // Texts too small at the zoom hidden, with the boxes under them; the
    // revealed group's shown whatever the zoom.
    void applyDetail();
    void fitReadable();
    // The picture of the pass shown (the latest, or one chosen in the timeline)
    // on the layout chosen, with the places held.
    korvel::picture::Picture pictureShown(const std::string& separator);
    void requestLayout(LayoutScheduler::Request request);
    void layoutLanded();
    void showPlaceholder(const QString& text);
    void showDrawing();
    void placeLegend();
    void applyHighlight(bool reveal = false);
    void holdPlace();
    // The scroll bars moved so that `corner` is the viewport's top left again.
    void keepCorner(QPointF corner);

    ShownPicture shown_;
    std::string separator_ = ".";
    LayoutScheduler layouts_;
    std::string revealed_;  // the group under the mouse
    korvel::picture::Picture picture_;
    korvel::picture::Drawing drawing_;
    QString message_;

    SceneBuilder sceneBuilder_;
    LegendBand* legend_ = nullptr;
    bool keyShown_ = true;

    std::string highlighted_;
    std::vector<std::string> mistakes_;
    int hoveredArc_ = 0;

    HeldLayout held_;
    bool grown_ = false;  // the scene only grows, where the view holds its place
    PictureGestures* gestures_ = nullptr;

    int layoutsDrawn_ = 0;
    bool fitted_ = true;  // follows the window's size until the user zooms
    bool stale_ = false;  // the program changed while the view was hidden
    QTimer* pending_ = nullptr;
    QElapsedTimer sinceRedraw_;
};
