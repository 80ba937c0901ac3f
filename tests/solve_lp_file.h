// Reads an LP file as any solver would, with a decimal point whatever the
// process locale, and solves it with GLPK's simplex: the optimum, or none.
#pragma once

#include <glpk.h>
#include <locale.h>

#include <optional>
#include <string>

namespace korvel::testing {

inline std::optional<double> solveLpFile(const std::string& path) {
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(c);
    glp_prob* lp = glp_create_prob();
    std::optional<double> cost;
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    const int out = glp_term_out(GLP_OFF);
    if (glp_read_lp(lp, nullptr, path.c_str()) == 0 && glp_simplex(lp, &parameters) == 0 &&
        glp_get_status(lp) == GLP_OPT)
        cost = glp_get_obj_val(lp);
    glp_term_out(out);
    glp_delete_prob(lp);
    uselocale(previous);
    freelocale(c);
    return cost;
}

}  // namespace korvel::testing
