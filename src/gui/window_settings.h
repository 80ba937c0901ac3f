// What the window remembers between runs: its size and place, the splitter
// between the text and the picture, the last folders and files, the precision asked for
// and whether the picture and its legend's key are shown, and the language chosen in the
// menu. Kept with QSettings in the user's configuration.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/program.h"
#include "gui/qt_translations.h"

namespace korvel {

struct RememberedWindow {
    QByteArray geometry;  // QWidget::saveGeometry
    QByteArray splitter;  // QSplitter::saveState
    QString folder;       // where the last file was opened or saved
    QString saveFolder;   // where the last file was saved; empty: the user's documents
    QStringList recent;   // the files opened or saved last, the latest first
    Precision precision = Precision::single;
    std::optional<bool> pictureShown;  // none: as the screen allows
    bool pictureKeyShown = true;       // the legend's key above the picture
    std::optional<Language> language;  // none: the system's
};

// The user's configuration, where the window and its menus keep what they remember.
QSettings userSettings();

RememberedWindow loadRememberedWindow();
void saveRememberedWindow(const RememberedWindow& state);

// The language the window starts in: the one chosen in the menu, else the system's.
Language startingLanguage();

}  // namespace korvel
