// The helpers shared by the tests: tables and networks from text, the method
// on whole tables, fake controls, a locale with a decimal comma, an LP file solved.
// Each layer's helpers are there where the test sees that layer: a test of a
// lower layer (the LP's) or of korvel-cli as a process sees fewer.
#pragma once

#include <glpk.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#if __has_include("network/network_reader.h")
#include "network/network_reader.h"
#define KORVEL_FIXTURE_NETWORK 1
#endif
#if __has_include("flow/method.h")
#include "flow/method.h"
#define KORVEL_FIXTURE_FLOW 1
#endif
#if __has_include("app/controls.h")
#include "app/controls.h"
#define KORVEL_FIXTURE_APP 1
#endif

namespace korvel::testing {

#ifdef KORVEL_SAMPLES
// A sample network's text, by its file name in samples/.
inline std::string sampleText(const std::string& name) {
    std::ifstream in(std::filesystem::path(KORVEL_SAMPLES) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
#endif

#ifdef KORVEL_FIXTURE_NETWORK

// The tables of a network read from text, in the start state.
template <typename Real = float>
Tables<Real> tablesFrom(const std::string& text) {
    MemoryTextBox box;
    box.setText(text);
    Tables<Real> tables;
    const ReadResult result = readNetwork(box, tables);
    EXPECT_TRUE(result.ok) << result.message;
    return tables;
}

template <typename Real = float>
Network<Real> networkFrom(const std::string& text) {
    return tablesFrom<Real>(text).network;
}
#endif

#ifdef KORVEL_FIXTURE_FLOW
// The method's steps on whole tables, as the driver calls them.
template <typename Real>
void changeFlow(Tables<Real>& t) {
    changeFlow(t.network, t.solution, t.scratch);
}
template <typename Real>
void applyStep(Tables<Real>& t) {
    applyStep(t.network, t.solution, t.scratch);
}
#endif

#ifdef KORVEL_FIXTURE_APP
struct FakeControls final : Controls {
    bool ticked = true;
    RunMode chosenMode = RunMode::step;
    std::string iterationText = "0";
    std::string statusText;
    bool checkEnabled = false;

    bool intermediateResults() const override { return ticked; }
    RunMode mode() const override { return chosenMode; }
    void showIteration(const std::string& text) override { iterationText = text; }
    void showStatus(const std::string& text) override { statusText = text; }
    void setCheckEnabled(bool enabled) override { checkEnabled = enabled; }
};
#endif

// A locale whose numbers have a decimal comma, as users run the program: the
// system's ru_RU.UTF-8, else one made once with localedef in the test's build
// folder (KORVEL_LOCALE_DIR), found through LOCPATH.
#ifdef KORVEL_LOCALE_DIR
inline bool commaLocale(const char*& name) {
    name = "ru_RU.UTF-8";
    const auto usable = [&] {
        const locale_t l = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
        if (l == static_cast<locale_t>(nullptr)) return false;
        freelocale(l);
        return true;
    };
    if (usable()) return true;
    // Made before the first look there: glibc remembers a locale it did not find.
    const std::string made = std::string(KORVEL_LOCALE_DIR) + "/" + name;
    if (!std::filesystem::exists(made + "/LC_NUMERIC")) {
        std::filesystem::create_directories(KORVEL_LOCALE_DIR);
        const std::string command = "localedef -i ru_RU -f UTF-8 " + made + " >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
    }
    setenv("LOCPATH", KORVEL_LOCALE_DIR, 1);
    return usable();
}
#endif

// Reads an LP file as any solver would, with a decimal point whatever the
// process locale, and solves it with GLPK's simplex: the optimum, or none.
// `mps`: the file is in free MPS form.
inline std::optional<double> solveLpFile(const std::string& path, bool mps = false) {
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(c);
    glp_prob* lp = glp_create_prob();
    std::optional<double> cost;
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    const int out = glp_term_out(GLP_OFF);
    const int read = mps ? glp_read_mps(lp, GLP_MPS_FILE, nullptr, path.c_str())
                         : glp_read_lp(lp, nullptr, path.c_str());
    if (read == 0 && glp_simplex(lp, &parameters) == 0 && glp_get_status(lp) == GLP_OPT)
        cost = glp_get_obj_val(lp);
    glp_term_out(out);
    glp_delete_prob(lp);
    uselocale(previous);
    freelocale(c);
    return cost;
}

}  // namespace korvel::testing
