/*
 * Renders the legend into a pixmap when its content or width changes and only copies that pixmap
 * on repaint. show() returns the height the band needs but does not resize the widget; that is
 * left to the caller.
 */
#include "gui/legend_band.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "gui/shape_items.h"
#include "picture/drawing.h"

namespace pic = korvel::picture;

LegendBand::LegendBand(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pictureLegend"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

int LegendBand::show(const std::string& caption, int width, bool withKey) {
    if (caption == caption_ && width == width_ && withKey == withKey_) return height_;
    caption_ = caption;
    width_ = width;
    withKey_ = withKey;
    // A band 500 wide gives the drawing 480; one of 210 gives 200, the least allowed.
    const pic::Drawing drawing = pic::legendDrawing(caption, std::max(width - 20, 200), withKey);
    // The band is 10 shorter than the drawing. As painting starts at -4, a drawing 60 high shows
    // its rows 4 to 54 in a band of 50.
    height_ = static_cast<int>(std::ceil(drawing.height - 10));
    // The pixmap is sized in device pixels to stay sharp: at a ratio of 1.5, a width of 300 takes
    // 450.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(drawing.width * ratio)),
                         static_cast<int>(std::ceil(drawing.height * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap is copied.
        QPainter painter(&pixmap);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        shapeItems::paintDrawing(painter, drawing);
    }
    pixmap_ = pixmap;
    // A long path line runs past the edge: the tooltip holds it whole.
    const QString click = withKey ? tr("\n(щелчок: скрыть условные обозначения)")
                                  : tr("\n(щелчок: показать условные обозначения)");
    setToolTip(QString::fromStdString(caption) + click);
    update();
    return height_;
}

void LegendBand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, -4), pixmap_);
}

void LegendBand::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && clicked) clicked();
    // Accepted for every button, so no press passes on to the parent widget.
    event->accept();
}
