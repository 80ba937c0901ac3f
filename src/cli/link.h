// korvel-cli --link: the address of the page with a network file in it.
#pragma once

#include <string>

#include "app/network_link.h"
#include "network/language.h"
#include "network/network.h"

namespace korvel::cli {

// The page the package installs beside this program (share/korvel/web/korvel.html).
std::string installedPage();

// Writes the link of the file's network on standard output, once the reader
// takes it in the settings' precision within `limits`; returns the exit code.
// A refusal is told in the language.
int printLink(const std::string& path, const std::string& pageAddress, const LinkSettings& settings,
              Language language, Limits limits);

}  // namespace korvel::cli
