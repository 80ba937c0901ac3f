/*
 * Turns a drawing into a PNG or SVG file, and can first put the number of the pass into its
 * caption. ofPass() changes its own copy of the drawing and returns it, ready for either writer.
 * Both writers use QSaveFile, which replaces the target only on commit(), so a failed save leaves
 * an earlier file as it was.
 */
#include "gui/picture_export.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>

#include "gui/save_target.h"
#include "gui/shape_items.h"
#include "picture/svg_writer.h"

namespace pic = korvel::picture;

namespace {

// PNG export: twice the view's resolution, but no side longer than this.
constexpr double pngFactor = 2;
constexpr double pngLongestSide = 4000;

}  // namespace

pic::Drawing PictureExport::ofPass(pic::Drawing drawing, int pass) {
    const std::string prefix = tr("Проход %1. ").arg(pass).toStdString();
    for (pic::Group& group : drawing.groups) {
        if (group.kind != "caption") continue;
        group.title = prefix + group.title;
        for (pic::Shape& shape : group.shapes) {
            auto* text = std::get_if<pic::TextShape>(&shape);
            if (text == nullptr) continue;
            text->text = prefix + text->text;
            // The longer caption keeps its room where it is the widest line.
            const double right =
                text->at.x + pic::textWidth(text->text, text->size, text->bold) + text->at.x;
            // A caption at x 12 that is 300 wide needs 12 + 300 + 12 = 324, the left margin
            // repeated on the right.
            drawing.width = std::max(drawing.width, right);
        }
    }
    return drawing;
}

bool PictureExport::savePng(const pic::Drawing& drawing, double pixelRatio, const QString& path,
                            QString& message) {
    // The view's resolution times a factor, within a size that opens anywhere.
    const double longest = std::max({drawing.width, drawing.height, 1.0});
    // At pixel ratio 1 a drawing 1000 wide is scaled by 2, while one 5000 wide gets 4000 / 5000 =
    // 0.8. The floor of 1.0 above keeps an empty drawing from dividing by zero.
    const double scale = std::min(pngFactor * pixelRatio, pngLongestSide / longest);
    // A side rounded down to 0 would make a null image, which cannot be painted on.
    const QSize size(std::max(1, qRound(drawing.width * scale)),
                     std::max(1, qRound(drawing.height * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        shapeItems::paintDrawing(painter, drawing);
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit()) return true;
    message = tr("Не удалось сохранить рисунок «%1»: %2.").arg(path, korvel::systemErrorText(file));
    return false;
}

bool PictureExport::saveSvg(const pic::Drawing& drawing, const QString& path, QString& message) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(pic::svgOf(drawing)));
        // A failed write is remembered by QSaveFile and makes commit() return false, so it needs
        // no check of its own.
        if (file.commit()) return true;
    }
    message = tr("Не удалось сохранить рисунок «%1»: %2.").arg(path, korvel::systemErrorText(file));
    return false;
}
