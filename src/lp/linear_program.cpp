#include "lp/linear_program.h"

#include <glpk.h>
#include <locale.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace korvel::lp {

namespace {

struct ProblemDeleter {
    void operator()(glp_prob* lp) const { glp_delete_prob(lp); }
};
using Problem = std::unique_ptr<glp_prob, ProblemDeleter>;

// The first arc with a negative capacity, 0 when there is none: the bounds
// 0 <= x <= c would be empty, and the method itself leaves such arcs unjudged.
template <typename Real>
int negativeCapacityArc(const Network<Real>& net) {
    for (int j = 1; j <= net.arcCount; ++j)
        if (net.arcCapacity[j] < 0) return j;
    return 0;
}

std::string negativeCapacityReason(int arc) {
    return "У дуги " + std::to_string(arc) + " отрицательная пропускная способность — такая сеть не оценивается.";
}

// Row of node v: nodes in order, the sink left out (its net inflow is free).
template <typename Real>
int rowOf(const Network<Real>& net, int v) { return v < net.sink ? v + 1 : v; }

// Rows "n<v>" with their bounds left free, columns "x<j>" within their
// capacities, the coefficients of each node's net outflow, no objective yet.
template <typename Real>
Problem build(const Network<Real>& net) {
    Problem lp(glp_create_prob());
    glp_set_prob_name(lp.get(), "korvel");
    glp_set_obj_name(lp.get(), "cost");
    if (net.nodeCount > 1) glp_add_rows(lp.get(), net.nodeCount - 1);
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink) glp_set_row_name(lp.get(), rowOf(net, v), ("n" + std::to_string(v)).c_str());

    if (net.arcCount > 0) glp_add_cols(lp.get(), net.arcCount);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    const auto entry = [&](int v, int col, double value) {
        if (v == net.sink || value == 0) return;
        ia.push_back(rowOf(net, v));
        ja.push_back(col);
        ar.push_back(value);
    };
    for (int j = 1; j <= net.arcCount; ++j) {
        const int col = j;
        const double capacity = net.arcCapacity[j];
        const double gain = net.arcGain[j];
        glp_set_col_name(lp.get(), col, ("x" + std::to_string(col)).c_str());
        if (capacity > 0)
            glp_set_col_bnds(lp.get(), col, GLP_DB, 0, capacity);
        else
            glp_set_col_bnds(lp.get(), col, GLP_FX, 0, 0);
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        if (from == to) {
            entry(from, col, 1 - gain);
        } else {
            entry(from, col, 1);
            entry(to, col, -gain);
        }
    }
    glp_load_matrix(lp.get(), static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    return lp;
}

template <typename Real>
void holdNetOutflow(glp_prob* lp, const Network<Real>& net, int v, double value) {
    glp_set_row_bnds(lp, rowOf(net, v), GLP_FX, value, value);
}

template <typename Real>
void balanceInnerNodes(glp_prob* lp, const Network<Real>& net) {
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.source && v != net.sink) holdNetOutflow(lp, net, v, 0);
}

template <typename Real>
void minimiseCost(glp_prob* lp, const Network<Real>& net) {
    glp_set_obj_dir(lp, GLP_MIN);
    for (int j = 1; j <= net.arcCount; ++j) glp_set_obj_coef(lp, j, static_cast<double>(net.arcPrice[j]));
}

// The source's net outflow, at most the resource, as the objective to raise.
template <typename Real>
void maximiseInput(glp_prob* lp, const Network<Real>& net) {
    glp_set_row_bnds(lp, rowOf(net, net.source), GLP_UP, 0, static_cast<double>(net.resource));
    glp_set_obj_dir(lp, GLP_MAX);
    for (int j = 1; j <= net.arcCount; ++j) {
        double coefficient = 0;
        if (net.arcFrom[j] == net.source) coefficient += 1;
        if (net.arcTo[j] == net.source) coefficient -= static_cast<double>(net.arcGain[j]);
        glp_set_obj_coef(lp, j, coefficient);
    }
}

enum class Outcome { optimal, infeasible, failed };

// The simplex from the problem's current basis. After a change of the right-hand
// side alone that basis stays dual feasible, and the dual simplex goes on from it.
Outcome simplex(glp_prob* lp, bool dual) {
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    if (dual) parameters.meth = GLP_DUALP;
    if (glp_simplex(lp, &parameters) != 0) return Outcome::failed;
    switch (glp_get_status(lp)) {
    case GLP_OPT:
        return Outcome::optimal;
    case GLP_NOFEAS:
        return Outcome::infeasible;
    default:
        return Outcome::failed;
    }
}

// The thread's locale with "C" numbers while GLPK writes or reads numbers with
// printf and strtod: a user's locale may have a decimal comma. Only this thread
// switches, so nothing else running at the time sees it.
class CNumbers {
public:
    CNumbers() : previous_(uselocale(cLocale())) {}
    ~CNumbers() { uselocale(previous_); }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    static locale_t cLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};

// Terminal output off while GLPK works; whatever the caller had set comes back.
class QuietGlpk {
public:
    QuietGlpk() : previous_(glp_term_out(GLP_OFF)) {}
    ~QuietGlpk() { glp_term_out(previous_); }
    QuietGlpk(const QuietGlpk&) = delete;
    QuietGlpk& operator=(const QuietGlpk&) = delete;

private:
    int previous_;
};

std::string writeFailure(const std::string& path, int error) {
    return "Не удалось записать файл «" + path + "»: " + std::strerror(error) + ".";
}

// GLPK's text of the problem. GLPK does not notice a write that fails when its
// file is closed (a full disk), so it writes into memory and the file is
// written here, where every error is seen.
bool lpText(glp_prob* lp, std::string& text, int& error) {
    const int fd = memfd_create("korvel-lp", MFD_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok;
    {
        const QuietGlpk quiet;
        const CNumbers numbers;
        errno = 0;
        ok = glp_write_lp(lp, nullptr, ("/proc/self/fd/" + std::to_string(fd)).c_str()) == 0;
        error = errno != 0 ? errno : EIO;
    }
    char buffer[4096];
    for (off_t at = 0; ok;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got < 0) {
            error = errno;
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }
    close(fd);
    return ok;
}

}  // namespace

template <typename Real>
Optimum solve(const Network<Real>& net, double methodInput) {
    Optimum result;
    if (const int arc = negativeCapacityArc(net); arc != 0) {
        result.reason = negativeCapacityReason(arc);
        return result;
    }
    result.judged = true;

    const Problem problem = build(net);
    glp_prob* lp = problem.get();
    balanceInnerNodes(lp, net);
    maximiseInput(lp, net);
    switch (simplex(lp, false)) {
    case Outcome::optimal:
        break;
    case Outcome::infeasible:
        result.reason = "Нет потока, у которого вход из источника не больше ресурса.";
        return result;
    case Outcome::failed:
        result.reason = "Симплекс-метод GLPK не нашёл наибольший входной поток.";
        return result;
    }
    result.inputFlow = glp_get_obj_val(lp);

    // The cheapest flow with that input, from the basis that gave it: that basis
    // stays feasible, and the primal simplex only has to lower the cost.
    minimiseCost(lp, net);
    holdNetOutflow(lp, net, net.source, result.inputFlow);
    if (simplex(lp, false) != Outcome::optimal) {
        result.reason = "Симплекс-метод GLPK не нашёл наименьшую стоимость при наибольшем входном потоке.";
        return result;
    }
    result.solved = true;
    result.totalCost = glp_get_obj_val(lp);
    Ext outflow = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        const double x = glp_get_col_prim(lp, j);
        result.arcFlow.push_back(x);
        if (net.arcTo[j] == net.sink)
            outflow += static_cast<Ext>(static_cast<double>(net.arcGain[j])) * static_cast<Ext>(x);
        if (net.arcFrom[j] == net.sink) outflow -= static_cast<Ext>(x);
    }
    result.outputFlow = static_cast<double>(outflow);
    for (int v = 0; v < net.nodeCount; ++v)
        result.nodeDual.push_back(v == net.sink ? 0.0 : glp_get_row_dual(lp, rowOf(net, v)));

    // The least cost at the method's input: only the source's bound moves, so
    // the dual simplex goes on from the last basis.
    const double most = result.inputFlow;
    if (!(methodInput <= most + inputSlack * std::fmax(1.0, std::fabs(most)))) return result;
    holdNetOutflow(lp, net, net.source, std::fmin(methodInput, most));
    if (simplex(lp, true) == Outcome::optimal) result.costAtInput = glp_get_obj_val(lp);
    return result;
}

template <typename Real>
std::optional<double> leastCostAt(const Network<Real>& net, const std::vector<double>& netOutflow) {
    if (negativeCapacityArc(net) != 0) return std::nullopt;
    const Problem problem = build(net);
    glp_prob* lp = problem.get();
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink) holdNetOutflow(lp, net, v, netOutflow[static_cast<std::size_t>(v)]);
    minimiseCost(lp, net);
    if (simplex(lp, false) != Outcome::optimal) return std::nullopt;
    return glp_get_obj_val(lp);
}

template <typename Real>
bool writeCostLp(const Network<Real>& net, double methodInput, const std::string& path, std::string& message) {
    if (const int arc = negativeCapacityArc(net); arc != 0) {
        message = negativeCapacityReason(arc);
        return false;
    }
    const Problem problem = build(net);
    glp_prob* lp = problem.get();
    balanceInnerNodes(lp, net);
    holdNetOutflow(lp, net, net.source, methodInput);
    minimiseCost(lp, net);

    std::string text;
    int error = 0;
    if (!lpText(lp, text, error)) {
        message = writeFailure(path, error);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        message = writeFailure(path, errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    error = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) message = writeFailure(path, error);
    return ok;
}

template Optimum solve(const Network<float>&, double);
template Optimum solve(const Network<double>&, double);
template std::optional<double> leastCostAt(const Network<float>&, const std::vector<double>&);
template std::optional<double> leastCostAt(const Network<double>&, const std::vector<double>&);
template bool writeCostLp(const Network<float>&, double, const std::string&, std::string&);
template bool writeCostLp(const Network<double>&, double, const std::string&, std::string&);

}  // namespace korvel::lp
