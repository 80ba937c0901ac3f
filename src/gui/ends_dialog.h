// The question the window asks when a CSV list gives no source, sink or
// resource: a small dialog in the core's words, the same as the page's.
#pragma once

#include <QWidget>
#include <optional>

#include "app/network_formats.h"

namespace korvel::gui {

// The three as typed, each trimmed; none when the dialog is cancelled.
struct NetworkEnds {
    std::string source;
    std::string sink;
    std::string resource;
};

std::optional<NetworkEnds> askNetworkEnds(QWidget* parent);

}  // namespace korvel::gui
