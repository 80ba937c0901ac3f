/*
 * Offers two exclusive language items and announces a pick through languageChosen. It does not
 * change the language itself: it keeps the choice apart from the language shown, and setChosen()
 * derives the tick from the two.
 */
#include "gui/language_menu.h"

#include <QAction>
#include <QActionGroup>

LanguageMenu::LanguageMenu(korvel::Language shown, QWidget* parent)
    : QMenu(QStringLiteral("Язык / Language"), parent),
      russian_(addAction(QStringLiteral("Русский"))),
      english_(addAction(QStringLiteral("English"))),
      shown_(shown) {
    setObjectName(QStringLiteral("languageMenu"));
    russian_->setObjectName(QStringLiteral("russianAction"));
    english_->setObjectName(QStringLiteral("englishAction"));
    auto* group = new QActionGroup(this);
    for (QAction* item : {russian_, english_}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    // With no choice yet, the tick falls on the language shown.
    setChosen(std::nullopt);
    // Listens to triggered, which a call of setChecked() does not emit, so setChosen() can restore
    // a remembered language without announcing it. Picking the item already ticked is still
    // announced.
    connect(russian_, &QAction::triggered, this, [this] {
        setChosen(korvel::Language::russian);
        emit languageChosen(korvel::Language::russian);
    });
    connect(english_, &QAction::triggered, this, [this] {
        setChosen(korvel::Language::english);
        emit languageChosen(korvel::Language::english);
    });
}

void LanguageMenu::setChosen(std::optional<korvel::Language> language) {
    chosen_ = language;
    const korvel::Language ticked = language.value_or(shown_);
    russian_->setChecked(ticked == korvel::Language::russian);
    english_->setChecked(ticked == korvel::Language::english);
}

// In both languages: the person who picks one may not read the other.
QString LanguageMenu::takesEffectNote() {
    return QStringLiteral(
        "Язык сменится при следующем запуске Korvel. · The language changes when Korvel starts "
        "again.");
}
