// The report's language in the window: a submenu of two exclusive choices,
// remembered in the settings once chosen (the window's language until then)
// and handed to the program, which writes every later block, check, status and
// verdict in it.
#pragma once

#include <QObject>

#include "app/program.h"

class QAction;
class QMenu;

class ReportLanguageMenu : public QObject {
    Q_OBJECT

  public:
    // Adds the submenu to `into` and gives the program the remembered language.
    ReportLanguageMenu(QMenu* into, korvel::Program& program);

    QMenu* menu() const { return menu_; }
    QAction* russianAction() const { return russian_; }
    QAction* englishAction() const { return english_; }

  private:
    void choose(korvel::Language language);

    korvel::Program& program_;
    QMenu* menu_;
    QAction* russian_;
    QAction* english_;
};
