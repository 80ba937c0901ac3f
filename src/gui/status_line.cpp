/*
 * Keeps the whole text and cuts it afresh at each paint to the width the widget has then, so
 * setText only stores and repaints.
 */
#include "gui/status_line.h"

#include <QPainter>

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    // The layout may give any width whatever sizeHint says, while the height stays the hint's: one
    // line of the font.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QPalette warning = palette();
    warning.setColor(QPalette::WindowText, QColor(0xb0, 0x1c, 0x1c));
    setPalette(warning);
}

void StatusLine::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setToolTip(text);
    update();
}

QSize StatusLine::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text_), fontMetrics().height()};
}

QSize StatusLine::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}
