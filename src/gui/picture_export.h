// The picture saved to a file: PNG at twice the view's resolution within a
// size that opens anywhere, SVG as the picture library writes it. Either way
// the caption names the pass shown, which a picture taken out of the window
// no longer says by itself.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "picture/drawing.h"

class PictureExport {
    Q_DECLARE_TR_FUNCTIONS(PictureExport)

  public:
    // The drawing with "Проход N." before its caption.
    static korvel::picture::Drawing ofPass(korvel::picture::Drawing drawing, int pass);
    // Each false with the reason in `message` where the file could not be written.
    static bool savePng(const korvel::picture::Drawing& drawing, double pixelRatio,
                        const QString& path, QString& message);
    static bool saveSvg(const korvel::picture::Drawing& drawing, const QString& path,
                        QString& message);
};
