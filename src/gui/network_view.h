// The picture of the network beside the text box: the same drawing as the SVG
// export, shown in a QGraphicsView that zooms with the wheel and fits the window.
#pragma once

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QString>

#include "app/program.h"
#include "picture/drawing.h"
#include "picture/layout.h"
#include "picture/picture.h"

class QTimer;

class NetworkView final : public QGraphicsView {
    Q_OBJECT

  public:
    explicit NetworkView(QWidget* parent = nullptr);

    // The program whose tables are drawn; it is asked to keep its labellings.
    void setProgram(korvel::Program& program);
    void setDecimalSeparator(const QString& separator) { separator_ = separator.toStdString(); }

    // After every command. A run to the end calls it for every slice, so the
    // drawing follows at most a few times a second, and the last state always.
    void refresh();
    void redrawNow();

    void fitToWindow();
    void zoomBy(double factor);
    double zoom() const;

    bool exportPng(const QString& path, QString& message);
    bool exportSvg(const QString& path, QString& message);

    const korvel::picture::Picture& picture() const { return picture_; }
    const korvel::picture::Drawing& drawing() const { return drawing_; }

    // Draws a kept pass of the program's history instead of its latest state; -1: the latest.
    void showPass(int pass);
    int shownPass() const { return shownPass_; }
    // Marks one arc or node ("arc-3", "node-5" as the drawing names them); "" marks
    // none. `reveal` scrolls the mark into view.
    void highlight(const std::string& groupId, bool reveal = true);

  signals:
    // The arc under the mouse, 0 when it leaves every arc.
    void arcHovered(int arc);

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void draw();
    void rebuildScene();
    void applyHighlight(bool reveal = false);

    korvel::Program* program_ = nullptr;
    std::string separator_ = ".";
    korvel::picture::LayoutCache layouts_;
    korvel::picture::Picture picture_;
    korvel::picture::Drawing drawing_;
    int layoutsDrawn_ = 0;
    bool fitted_ = true;  // follows the window's size until the user zooms
    bool stale_ = false;  // the program changed while the view was hidden
    QTimer* pending_ = nullptr;
    QElapsedTimer sinceRedraw_;
    int shownPass_ = -1;
    std::string highlighted_;
    int hoveredArc_ = 0;
};
