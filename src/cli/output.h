// What korvel-cli writes for readers other than people: JSON values, and
// whether standard output took everything.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "network/language.h"

namespace korvel::cli {

// A real as a JSON number, or, when it is not finite, as the report writes it:
// "INF", "-INF" or "NAN" (JSON has no number for them). For the output's JSON
// type: nlohmann::json, or ordered_json where the keys keep their order.
template <typename Json = nlohmann::json>
Json jsonReal(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    return value;
}

template <typename Json = nlohmann::json>
Json jsonReals(const std::vector<double>& values) {
    Json out = Json::array();
    for (double value : values) out.push_back(jsonReal<Json>(value));
    return out;
}

// Flushes standard output and says whether every write to it succeeded; when
// not, `message` says so for standard error.
bool standardOutputWritten(std::string& message, Language language = Language::russian);

// Writes `text` to standard output and flushes it: 0 when all of it went out,
// else 4 with the reason on standard error (korvel-cli's exit codes).
int printOut(const std::string& text, Language language);

}  // namespace korvel::cli
