// korvel-cli --format: a network file tidied into the canonical form.
#pragma once

#include <string>

#include "app/network_formats.h"
#include "app/precision.h"
#include "network/language.h"
#include "network/network.h"

namespace korvel::cli {

// Writes the file's text on standard output with its header and arc lines in
// the canonical form, once the reader takes it; returns the exit code. A
// refusal is told in the language. The limits are those of the run (--large).
int formatFile(const std::string& path, Precision precision, Language language, Limits limits);

// Writes the file, read in the form `from`, on standard output in the form
// `to`; returns the exit code.
int convertFile(const std::string& path, NetworkFormat from, NetworkFormat to,
                const InputOptions& options);

}  // namespace korvel::cli
