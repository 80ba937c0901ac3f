// The window's side of the links to a network: "Копировать ссылку", which puts
// the link of the box's network with the run's settings on the clipboard, and
// the address of the page such a link opens, a setting kept between sessions.
#pragma once

#include <QAction>
#include <QString>
#include <functional>

#include "app/controls.h"

namespace korvel {
class Program;
class TextBox;
}  // namespace korvel

namespace korvel::gui {

// The page links open: the one chosen in "Адрес страницы для ссылок…", else the
// page installed beside the program (share/korvel/web/korvel.html, a file:// address).
QString pageAddress();
// An empty address goes back to the installed page.
void setPageAddress(const QString& address);

// The link of the box's network (without the program's lines) with the
// precision of the run, the mode, the report language and the pass reached;
// empty when the box holds no text.
QString networkLinkOf(const Program& program, const TextBox& box, RunMode mode);

// "Копировать ссылку": the link to the clipboard, and what happened told through `said`.
QAction* makeCopyLinkAction(QWidget* parent, const Program& program, const TextBox& box,
                            const std::function<RunMode()>& mode,
                            const std::function<void(const QString&)>& said);

// "Адрес страницы для ссылок…": asks for the address, an empty one for the installed page.
QAction* makePageAddressAction(QWidget* parent);

}  // namespace korvel::gui
