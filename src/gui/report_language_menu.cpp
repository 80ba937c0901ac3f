#include "gui/report_language_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QSettings>

#include "gui/qt_translations.h"

namespace {

// Beside the window's other settings (window_settings.cpp).
const QString key = QStringLiteral("computation/reportLanguage");
// Serves as both organization and application name; the reading and the writing must use the same
// pair to meet in one store.
const QString organization = QStringLiteral("korvel");

}  // namespace

ReportLanguageMenu::ReportLanguageMenu(QMenu* into, korvel::Program& program)
    : QObject(into), program_(program) {
    // Named in both languages, and each language in its own, as language menus
    // are: whoever reads the window in either language finds the other.
    menu_ = into->addMenu(QStringLiteral("Язык отчёта / Report language"));
    menu_->setObjectName(QStringLiteral("reportLanguageMenu"));
    auto* group = new QActionGroup(menu_);
    russian_ = menu_->addAction(QStringLiteral("Русский"));
    russian_->setObjectName(QStringLiteral("reportRussianAction"));
    english_ = menu_->addAction(QStringLiteral("English"));
    english_->setObjectName(QStringLiteral("reportEnglishAction"));
    for (QAction* action : {russian_, english_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organization,
                             organization);
    const auto remembered = korvel::languageNamed(settings.value(key).toString().toStdString());
    // Until the user chooses, the report speaks the window's language.
    const korvel::Language language = remembered.value_or(korvel::currentLanguage());
    (language == korvel::Language::english ? english_ : russian_)->setChecked(true);
    program_.setReportLanguage(language);
    connect(russian_, &QAction::triggered, this, [this] { choose(korvel::Language::russian); });
    connect(english_, &QAction::triggered, this, [this] { choose(korvel::Language::english); });
}

void ReportLanguageMenu::choose(korvel::Language language) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organization, organization);
    // Written by codeOfLanguage() and read back through languageNamed(), so the two must agree on
    // the codes.
    settings.setValue(key, QString::fromLatin1(korvel::codeOfLanguage(language)));
    program_.setReportLanguage(language);
}
