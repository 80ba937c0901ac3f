/*
 * Loads and saves the window's remembered state through QSettings. Loading and saving name the
 * same keys separately, so a key changed in one must change in the other, or its value is lost
 * between runs. Each call opens its own settings object, and missing entries fall back to
 * defaults, so a first run needs no special case.
 */
#include "gui/window_settings.h"

#include <QLocale>
#include <QSettings>

namespace korvel {

QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("korvel"),
                     QStringLiteral("korvel"));
}

RememberedWindow loadRememberedWindow() {
    const QSettings settings = userSettings();
    RememberedWindow state;
    state.geometry = settings.value(QStringLiteral("window/geometry")).toByteArray();
    state.splitter = settings.value(QStringLiteral("window/splitter")).toByteArray();
    state.folder = settings.value(QStringLiteral("files/folder")).toString();
    state.saveFolder = settings.value(QStringLiteral("files/saveFolder")).toString();
    state.recent = settings.value(QStringLiteral("files/recent")).toStringList();
    // Where the stored name gives no precision, single is used.
    state.precision =
        precisionNamed(
            settings.value(QStringLiteral("computation/precision")).toString().toStdString())
            .value_or(Precision::single);
    // Validity is tested first because toBool() on a missing entry gives false, which would look
    // like a picture the user had hidden.
    const QVariant picture = settings.value(QStringLiteral("view/picture"));
    if (picture.isValid()) state.pictureShown = picture.toBool();
    state.pictureKeyShown = settings.value(QStringLiteral("view/pictureKey"), true).toBool();
    state.language = languageOfCode(settings.value(QStringLiteral("view/language")).toString());
    return state;
}

void saveRememberedWindow(const RememberedWindow& state) {
    // Changes still pending are written out when this object is destroyed on return.
    QSettings settings = userSettings();
    settings.setValue(QStringLiteral("window/geometry"), state.geometry);
    settings.setValue(QStringLiteral("window/splitter"), state.splitter);
    settings.setValue(QStringLiteral("files/folder"), state.folder);
    settings.setValue(QStringLiteral("files/saveFolder"), state.saveFolder);
    settings.setValue(QStringLiteral("files/recent"), state.recent);
    settings.setValue(QStringLiteral("computation/precision"),
                      QString::fromLatin1(precisionName(state.precision)));
    // An empty optional writes nothing, so a value stored earlier stays in place.
    if (state.pictureShown.has_value())
        settings.setValue(QStringLiteral("view/picture"), *state.pictureShown);
    settings.setValue(QStringLiteral("view/pictureKey"), state.pictureKeyShown);
    if (state.language.has_value())
        settings.setValue(QStringLiteral("view/language"), languageCode(*state.language));
}

Language startingLanguage() {
    // Reads the settings afresh, so it sees the language last saved.
    return loadRememberedWindow().language.value_or(languageOfLocale(QLocale::system()));
}

}  // namespace korvel
