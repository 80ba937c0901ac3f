/*
 * Ties a checkable action to the program's limits and to one remembered setting, so that the
 * limits match the tick from the start and after each toggle.
 */
#include "gui/large_networks.h"

#include <QCoreApplication>
#include <QSettings>

#include "app/program.h"
#include "gui/window_settings.h"

namespace korvel::gui {

namespace {

const QString key = QStringLiteral("computation/largeNetworks");

}  // namespace

QAction* makeLargeNetworksAction(QObject* parent, Program& program) {
    auto* action = new QAction(
        QCoreApplication::translate("LargeNetworks", "Большие сети (до 5000 узлов)"), parent);
    action->setObjectName(QStringLiteral("largeNetworksAction"));
    action->setCheckable(true);
    action->setToolTip(QCoreApplication::translate(
        "LargeNetworks",
        "Читать сети до 5000 узлов и 20000 дуг (иначе до 50 узлов и 150 дуг); действует со "
        "следующего открытия или повторения"));
    // Holds the program by reference, so it must outlive the action.
    const auto apply = [&program](bool on) { program.setLimits(on ? largeLimits : classicLimits); };
    action->setChecked(userSettings().value(key, false).toBool());
    // toggled is connected only below, so the remembered state is applied by hand, and restoring
    // it does not write the setting back.
    apply(action->isChecked());
    QObject::connect(action, &QAction::toggled, action, [apply](bool on) {
        apply(on);
        userSettings().setValue(key, on);
    });
    return action;
}

}  // namespace korvel::gui
