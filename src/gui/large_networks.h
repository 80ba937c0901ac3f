// The choice of large networks in the window: a checkable action that raises
// the limits of the next network read from the classic 50 nodes and 150 arcs,
// remembered between sessions.
#pragma once

#include <QAction>

namespace korvel {
class Program;
}

namespace korvel::gui {

// The action "Большие сети (до 5000 узлов)", checked as last left, and the
// program's limits set to match; a change takes effect at the next Open or Repeat.
QAction* makeLargeNetworksAction(QObject* parent, Program& program);

}  // namespace korvel::gui
