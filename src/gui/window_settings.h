// What the window remembers between runs: its size and place, the splitter
// between the text and the picture, the last folder, the precision asked for
// and whether the picture and its legend's key are shown. Kept with QSettings in the user's configuration.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "app/program.h"

namespace korvel {

struct RememberedWindow {
    QByteArray geometry;  // QWidget::saveGeometry
    QByteArray splitter;  // QSplitter::saveState
    QString folder;       // where the last file was opened or saved
    Precision precision = Precision::single;
    std::optional<bool> pictureShown;  // none: as the screen allows
    bool pictureKeyShown = true;       // the legend's key above the picture
};

RememberedWindow loadRememberedWindow();
void saveRememberedWindow(const RememberedWindow& state);

}  // namespace korvel
