// The window's language. Its texts are written in Russian; English comes from
// the catalogue built into the program (translations/korvel_en.ts), and the
// toolkit's own texts (the file dialogs, the message boxes and their standard
// buttons) follow in the same language: Qt's Russian catalogue for Russian,
// Qt's own English otherwise.
#pragma once

#include <QString>
#include <optional>

#include "network/language.h"

class QLocale;

namespace korvel {

// Language is the core's: the window's language is one of the two the report
// and the messages are written in.

// What a person of this locale expects: Russian for a Russian locale, and
// for "C" or POSIX, a system with no language chosen, where Korvel has always
// spoken Russian; English for any other.
Language languageOfLocale(const QLocale& locale);

// "ru" and "en", as the settings keep them.
QString languageCode(Language language);
std::optional<Language> languageOfCode(const QString& code);

// Installs the translations of the language in place of those installed
// before; the picture's words follow. Whether every catalogue it needs was found.
bool useLanguage(Language language);

// The language installed last; Russian before any.
Language currentLanguage();

}  // namespace korvel
