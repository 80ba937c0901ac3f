// The menu "Язык / Language": the window in Russian or in English. The choice
// is remembered with the window's settings and taken at the next start. The
// title and the languages' names stay as they are in either language, so that
// a person who reads only one of them finds the other.
#pragma once

#include <QMenu>
#include <optional>

#include "gui/qt_translations.h"

class QAction;

class LanguageMenu final : public QMenu {
    Q_OBJECT

  public:
    // `shown` is the language the window speaks now: its item is ticked.
    LanguageMenu(korvel::Language shown, QWidget* parent);

    // The language picked in this menu or remembered from an earlier run; none
    // while the window follows the system's.
    std::optional<korvel::Language> chosen() const { return chosen_; }
    void setChosen(std::optional<korvel::Language> language);

    // Said when a language other than the one shown is picked.
    static QString takesEffectNote();

  signals:
    void languageChosen(korvel::Language language);

  private:
    QAction* russian_;
    QAction* english_;
    korvel::Language shown_;
    std::optional<korvel::Language> chosen_;
};
