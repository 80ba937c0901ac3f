// The run at a glance beside the timeline: the input, the output and the cost
// of the flows over the passes, with the potentials steps' θ in a strip below;
// the pass on view marked, and a click choosing the pass under it.
#pragma once

#include <QWidget>
#include <vector>

#include "app/program.h"
#include "app/run_series.h"

class RunPlot final : public QWidget {
    Q_OBJECT

  public:
    explicit RunPlot(QWidget* parent = nullptr);

    // The program's kept passes, the pass on view marked (-1: the latest).
    void refresh(const korvel::Program& program, int onView);
    void markPass(int onView);
    const std::vector<korvel::PassPoint>& points() const { return points_; }
    // The pass drawn at a point of the widget, -1 where none is.
    int passAt(QPointF at) const;

    QSize sizeHint() const override { return {150, 200}; }
    QSize minimumSizeHint() const override { return {100, 110}; }

  signals:
    void passChosen(int pass);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QRectF plotArea() const;   // the flows and the cost
    QRectF thetaArea() const;  // the steps' θ
    double xOf(int pass) const;

    std::vector<korvel::PassPoint> points_;
    int onView_ = -1;
};
