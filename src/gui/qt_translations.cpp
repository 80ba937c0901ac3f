/*
 * Switches the application between Russian and English by swapping Qt translators. useLanguage()
 * takes out those listed by installed(), records the new language and loads one catalogue for it.
 * The picture's words follow through pictureWord(), which asks the same installed translators. The
 * language and the list are shared by the whole process.
 */
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "picture/words.h"

namespace korvel {

namespace {

Language current = Language::russian;

// The translators installed now; replaced as a whole by the next language.
QList<QTranslator*>& installed() {
    static QList<QTranslator*> translators;
    return translators;
}

std::string pictureWord(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

// One catalogue on the application; false when it is not found.
bool install(const QLocale& locale, const QString& name, const QString& folder) {
    // Installing a translator does not give Qt ownership, so the application is its parent and the
    // list remembers it for removal.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed().append(translator);
    return true;
}

}  // namespace

Language languageOfLocale(const QLocale& locale) {
    return locale.language() == QLocale::Russian || locale.language() == QLocale::C
               ? Language::russian
               : Language::english;
}

QString languageCode(Language language) {
    return language == Language::russian ? QStringLiteral("ru") : QStringLiteral("en");
}

std::optional<Language> languageOfCode(const QString& code) {
    if (code == QStringLiteral("ru")) return Language::russian;
    if (code == QStringLiteral("en")) return Language::english;
    return std::nullopt;
}

bool useLanguage(Language language) {
    for (QTranslator* translator : installed()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // The pointers were deleted just above, so they must leave the list before install() appends
    // the next one.
    installed().clear();
    // Set before loading, so currentLanguage() gives the new language even when its catalogue is
    // not found and false is returned.
    current = language;
    if (language == Language::russian) {
        // The program's texts are Russian as written; only Qt's need a catalogue.
        picture::setTranslator(nullptr);
        return install(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    picture::setTranslator(&pictureWord);
    return install(QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("korvel"),
                   QStringLiteral(":/i18n"));
}

Language currentLanguage() { return current; }

}  // namespace korvel
