/*
 * Draws the series of a run over its passes and turns clicks back into pass numbers. A refresh
 * replaces the stored points, and both painting and hit testing place them through the same areas
 * and the same x mapping, so a click finds the pass drawn there. The two flows share one scale,
 * while the cost and θ each have their own. A click only emits the chosen pass; the mark moves
 * when the owner calls back with it.
 */
#include "gui/run_plot.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor inputColor(0x1f, 0x77, 0xb4);
const QColor outputColor(0x2c, 0xa0, 0x2c);
const QColor costColor(0xd6, 0x62, 0x0e);
const QColor thetaColor(0x7b, 0x4f, 0xa8);

// The largest finite magnitude of a series, 1 where it has none, so that a
// flat or empty series still has a scale.
template <typename Get>
double span(const std::vector<korvel::PassPoint>& points, Get get) {
    double top = 0;
    for (const auto& p : points) {
        const double v = get(p);
        if (std::isfinite(v)) top = std::max(top, std::fabs(v));
    }
    // The callers divide by this result, so it must stay above zero.
    return top > 0 ? top : 1;
}

// Up to four significant digits with the system's decimal sign: 0.123456 gives 0.1235 or 0,1235.
QString short3(double v) { return QLocale::system().toString(v, 'g', 4); }

}  // namespace

RunPlot::RunPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("runPlot"));
    setToolTip(
        tr("Входной и выходной поток, функционал (Σ цена·поток) и шаг θ по проходам; "
           "щелчок выбирает проход"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The points are taken here and not at paint time, so the plot stays as of this call until the
// next one, however far the program goes on.
void RunPlot::refresh(const korvel::Program& program, int onView) {
    points_ = korvel::runSeries(program);
    onView_ = onView;
    update();
}

void RunPlot::markPass(int onView) {
    if (onView == onView_) return;
    onView_ = onView;
    update();
}

// Leaves room above for the two lines of the key and ends at 72% of the height. With a font 16
// pixels high and a widget of 200, it runs from 36 to 144.
QRectF RunPlot::plotArea() const {
    const double top = fontMetrics().height() * 2 + 4;
    const double bottom = height() * 0.72;
    return QRectF(QPointF(6, top), QPointF(width() - 6, bottom));
}

// Starts one text line below the plot, where the strip's caption goes: in the same example it runs
// from 164 to 196.
QRectF RunPlot::thetaArea() const {
    const QRectF plot = plotArea();
    const double top = plot.bottom() + fontMetrics().height() + 4;
    return QRectF(QPointF(plot.left(), top), QPointF(plot.right(), height() - 4.0));
}

// Places a pass by its number, not by its index, so passes that were not kept leave a gap. With
// passes 10 to 30 over a width of 200, pass 15 lies 50 from the left edge. This needs the points
// in ascending order; a single point goes to the middle.
double RunPlot::xOf(int pass) const {
    const QRectF area = plotArea();
    if (points_.size() < 2) return area.center().x();
    const int first = points_.front().pass;
    const int last = points_.back().pass;
    return area.left() + area.width() * (pass - first) / std::max(1, last - first);
}

// Takes the nearest pass by horizontal distance alone, so a click in the θ strip counts too. Up to
// 4 pixels beyond the sides are accepted, and of two equally near passes the earlier in the list
// wins.
int RunPlot::passAt(QPointF at) const {
    if (points_.empty()) return -1;
    const QRectF area = plotArea();
    if (at.x() < area.left() - 4 || at.x() > area.right() + 4) return -1;
    int best = -1;
    double nearest = 1e300;
    for (const auto& p : points_) {
        const double d = std::fabs(xOf(p.pass) - at.x());
        if (d < nearest) {
            nearest = d;
            best = p.pass;
        }
    }
    return best;
}

void RunPlot::mousePressEvent(QMouseEvent* event) {
    const int pass = passAt(event->position());
    if (pass >= 0 && event->button() == Qt::LeftButton) emit passChosen(pass);
    QWidget::mousePressEvent(event);
}

// The scales are worked out first because the key prints them and the curves divide by them.
// Without points the key and the empty frames are still drawn, with every scale at 1.
void RunPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QRectF area = plotArea();
    const QRectF strip = thetaArea();
    const QFontMetrics metrics = fontMetrics();

    // The key, two lines: the flows on the left scale, the cost on its own.
    const double flowTop = std::max(span(points_, [](const auto& p) { return p.inputFlow; }),
                                    span(points_, [](const auto& p) { return p.outputFlow; }));
    const double costTop = span(points_, [](const auto& p) { return p.cost; });
    // A pass without θ counts as 0, which cannot raise the top.
    const double thetaTop = span(points_, [](const auto& p) { return p.theta ? *p.theta : 0.0; });
    double x = 6;
    // Each call moves x past its sample and text, so the next entry follows on the same line;
    // setting x back to 6 begins a new one.
    const auto key = [&](const QColor& color, const QString& text, double y) {
        painter.setPen(QPen(color, 2));
        painter.drawLine(QPointF(x, y - metrics.ascent() / 2.0),
                         QPointF(x + 10, y - metrics.ascent() / 2.0));
        painter.setPen(palette().text().color());
        painter.drawText(QPointF(x + 13, y), text);
        x += 13 + metrics.horizontalAdvance(text) + 8;
    };
    key(inputColor, tr("вход"), metrics.ascent() + 1);
    key(outputColor, tr("выход"), metrics.ascent() + 1);
    x = 6;
    key(costColor, tr("функционал ≤ %1").arg(short3(costTop)), metrics.ascent() * 2 + 3);

    painter.setPen(QPen(palette().mid().color(), 1));
    painter.drawRect(area);
    painter.drawRect(strip);
    painter.setPen(palette().text().color());
    painter.drawText(area.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop, short3(flowTop));
    painter.drawText(QPointF(strip.left(), strip.top() - 3), tr("θ ≤ %1").arg(short3(thetaTop)));
    // The code below reads the first and the last point.
    if (points_.empty()) return;
    // The passes' range along the bottom.
    painter.drawText(area.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignBottom,
                     QString::number(points_.front().pass));
    painter.drawText(area.adjusted(3, 1, -3, -1), Qt::AlignRight | Qt::AlignBottom,
                     QString::number(points_.back().pass));

    // Values from 0 at the bottom (a negative one below it, clipped) to the top of their scale.
    const auto line = [&](const QColor& color, double top, auto get) {
        QPainterPath path;
        bool started = false;
        for (const auto& p : points_) {
            const double v = get(p);
            // A value that is not finite is left out, and the curve runs straight from the
            // neighbour before it to the one after.
            if (!std::isfinite(v)) continue;
            // y grows downwards: with a top of 40, a value of 10 lies a quarter of the height
            // above the bottom.
            const QPointF at(xOf(p.pass), area.bottom() - area.height() * v / top);
            if (started) {
                path.lineTo(at);
            } else {
                path.moveTo(at);
                started = true;
            }
        }
        painter.setPen(QPen(color, 1.6));
        painter.drawPath(path);
    };
    painter.save();
    painter.setClipRect(area);
    // The cost goes first so that the flows lie over it, the input uppermost.
    line(costColor, costTop, [](const auto& p) { return p.cost; });
    line(outputColor, flowTop, [](const auto& p) { return p.outputFlow; });
    line(inputColor, flowTop, [](const auto& p) { return p.inputFlow; });
    painter.restore();

    // θ of each potentials step as a bar.
    painter.setPen(QPen(thetaColor, 2));
    for (const auto& p : points_) {
        if (!p.theta || !std::isfinite(*p.theta)) continue;
        // The bar shows the magnitude of θ, not its sign. A step with θ of 0 still gets a bar one
        // pixel high, which tells it from a pass without θ.
        const double h = strip.height() * std::min(1.0, std::fabs(*p.theta) / thetaTop);
        const double px = xOf(p.pass);
        painter.drawLine(QPointF(px, strip.bottom()),
                         QPointF(px, strip.bottom() - std::max(1.0, h)));
    }

    // The pass on view.
    const int marked = onView_ >= 0 ? onView_ : points_.back().pass;
    const double mx = xOf(marked);
    painter.setPen(QPen(QColor(0x30, 0x8c, 0xc6), 1, Qt::DashLine));
    painter.drawLine(QPointF(mx, area.top()), QPointF(mx, strip.bottom()));
}
