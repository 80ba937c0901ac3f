// What korvel-cli writes for readers other than people: JSON values, and
// whether standard output took everything.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace korvel::cli {

// A real as a JSON number, or, when it is not finite, as the report writes it:
// "INF", "-INF" or "NAN" (JSON has no number for them).
nlohmann::json jsonReal(double value);
nlohmann::json jsonReals(const std::vector<double>& values);

// Flushes standard output and says whether every write to it succeeded; when
// not, `message` says so for standard error.
bool standardOutputWritten(std::string& message);

}  // namespace korvel::cli
