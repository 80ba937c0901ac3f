// The end verdict audited against an exact LP of its own. Each network runs in
// a child process under a time limit (a verdict that never ends is counted, not
// waited for); the network's LP is then solved here from scratch by GLPK's
// exact rational simplex alone, built by its own code, and the method's answer
// judged by the verdict's stated tolerances. Counts, per precision and set:
// hangs, crashes (a child killed by a signal or ended without its answer),
// verdicts "right" the exact LP contradicts, verdicts "wrong" on answers it
// confirms, and "unjudged" ones.
//
//   verdict_audit [WILD_PER_PRECISION (5000)] [PROOF_SEEDS (100)] [EXTREME_PER_PRECISION (5000)]
//   verdict_audit --list [WILD] [SEEDS] [EXTREME]
//
// With --list it prints every network's verdict, a line each ("name<TAB>
// precision<TAB>judgement<TAB>text"), and solves no exact LP: two builds'
// lists compared show whether a change of the verdict changed any answer.
//
// Takes minutes: a tool, not a test.
#include <glpk.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "lp/linear_program.h"
#include "network/network_reader.h"
#include "network_generator.h"
#include "proof_run.h"

namespace {

using namespace korvel;

constexpr int passLimit = 50000;   // a run beyond it is counted as not ended (a crawl), not judged
constexpr int secondsPerRun = 60;  // a child beyond it is a hang
bool listOnly = false;             // print each verdict, judge nothing

struct Answer {
    bool ended = false;
    int judgement = -1;
    double input = 0, cost = 0;
    std::vector<double> flow;
    std::string text;
};

// The run and its verdict, in the child.
Answer runOnce(const std::string& network, Precision precision) {
    MemoryTextBox box;
    FixedControls controls;
    Program program(box, controls);
    program.setPrecision(precision);
    Answer answer;
    if (!program.openText(network).ok) return answer;
    for (int passes = 0; passes < passLimit && program.pass(); ++passes) {
    }
    answer.ended = !program.computing();
    if (!answer.ended) return answer;
    const auto& verdict = program.verdict();
    answer.judgement = static_cast<int>(verdict->judgement());
    answer.text = verdictText(*verdict);
    const Snapshot s = program.snapshot();
    answer.input = s.inputFlow;
    answer.cost = s.totalCost;
    answer.flow = s.arcFlow;
    return answer;
}

void writeAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, at, size);
        if (put <= 0) _exit(1);
        at += put;
        size -= static_cast<std::size_t>(put);
    }
}

// The run in a child process: none when it outlives the time limit (hung) or
// dies without its answer (crashed, with how).
std::optional<Answer> runGuarded(const std::string& network, Precision precision, bool& hung,
                                 std::string& crash) {
    hung = false;
    crash.clear();
    int pipes[2];
    if (pipe(pipes) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        const Answer a = runOnce(network, precision);
        const int header[3] = {a.ended, a.judgement, static_cast<int>(a.flow.size())};
        writeAll(pipes[1], header, sizeof header);
        const double totals[2] = {a.input, a.cost};
        writeAll(pipes[1], totals, sizeof totals);
        writeAll(pipes[1], a.flow.data(), a.flow.size() * sizeof(double));
        const int length = static_cast<int>(a.text.size());
        writeAll(pipes[1], &length, sizeof length);
        writeAll(pipes[1], a.text.data(), a.text.size());
        _exit(0);
    }
    close(pipes[1]);
    std::string bytes;
    pollfd watch{pipes[0], POLLIN, 0};
    for (;;) {
        if (poll(&watch, 1, secondsPerRun * 1000) <= 0) {
            kill(child, SIGKILL);
            hung = true;
            break;
        }
        char buffer[65536];
        const ssize_t got = read(pipes[0], buffer, sizeof buffer);
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipes[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (hung) return std::nullopt;
    if (WIFSIGNALED(status))
        crash = std::string("signal ") + std::to_string(WTERMSIG(status));
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        crash = "exit " + std::to_string(WEXITSTATUS(status));
    if (!crash.empty() || bytes.size() < 3 * sizeof(int) + 2 * sizeof(double)) {
        if (crash.empty()) crash = "no answer";
        return std::nullopt;
    }
    Answer a;
    const char* at = bytes.data();
    int header[3];
    std::memcpy(header, at, sizeof header);
    at += sizeof header;
    a.ended = header[0] != 0;
    a.judgement = header[1];
    double totals[2];
    std::memcpy(totals, at, sizeof totals);
    at += sizeof totals;
    a.input = totals[0];
    a.cost = totals[1];
    a.flow.resize(static_cast<std::size_t>(header[2]));
    std::memcpy(a.flow.data(), at, a.flow.size() * sizeof(double));
    at += a.flow.size() * sizeof(double);
    int length = 0;
    std::memcpy(&length, at, sizeof length);
    at += sizeof length;
    a.text.assign(at, static_cast<std::size_t>(length));
    return a;
}

// The network as the tables store it at the precision.
std::optional<Network<double>> storedNetwork(const std::string& text, Precision precision) {
    MemoryTextBox box;
    box.setText(text);
    if (precision == Precision::single) {
        Network<float> net;
        if (!readNetwork(box, net).ok) return std::nullopt;
        return proof::widened(net);
    }
    Network<double> net;
    if (!readNetwork(box, net).ok) return std::nullopt;
    return net;
}

// The exact optimum, by GLPK's exact simplex from the standard basis: the most
// input, and the least cost at an input (NaN where no flow has it); none when
// the exact simplex does not finish.
struct Exact {
    double most = 0;
    double costAtInput = NAN;
};

int exactSimplex(glp_prob* lp) {
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    parameters.tm_lim = 120000;
    if (glp_exact(lp, &parameters) != 0) return -1;
    return glp_get_status(lp);
}

std::optional<Exact> exactOptimum(const Network<double>& net, double input) {
    glp_term_out(GLP_OFF);
    glp_prob* lp = glp_create_prob();
    const int rows = net.nodeCount;  // a row per node; the sink's is free
    glp_add_rows(lp, rows);
    glp_add_cols(lp, net.arcCount);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (int j = 0; j < net.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j) + 1;  // the tables' arc j + 1
        const double c = net.arcCapacity[k];
        glp_set_col_bnds(lp, j + 1, c > 0 ? GLP_DB : GLP_FX, 0, c > 0 ? c : 0);
        if (net.arcFrom[k] == net.arcTo[k]) {
            ia.push_back(net.arcFrom[k] + 1), ja.push_back(j + 1), ar.push_back(1 - net.arcGain[k]);
        } else {
            ia.push_back(net.arcFrom[k] + 1), ja.push_back(j + 1), ar.push_back(1);
            ia.push_back(net.arcTo[k] + 1), ja.push_back(j + 1), ar.push_back(-net.arcGain[k]);
        }
    }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    for (int v = 0; v < net.nodeCount; ++v) {
        if (v == net.sink)
            glp_set_row_bnds(lp, v + 1, GLP_FR, 0, 0);
        else if (v == net.source)
            glp_set_row_bnds(lp, v + 1, GLP_UP, 0, net.resource);
        else
            glp_set_row_bnds(lp, v + 1, GLP_FX, 0, 0);
    }
    // The most input: the source's row as a free auxiliary column of the objective.
    glp_set_obj_dir(lp, GLP_MAX);
    for (int j = 0; j < net.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j) + 1;
        double coefficient = 0;
        if (net.arcFrom[k] == net.source) coefficient += 1;
        if (net.arcTo[k] == net.source) coefficient -= net.arcGain[k];
        glp_set_obj_coef(lp, j + 1, coefficient);
    }
    std::optional<Exact> result;
    if (exactSimplex(lp) == GLP_OPT) {
        Exact e;
        e.most = glp_get_row_prim(lp, net.source + 1);
        // The least cost at the input; an input a rounding above the most is
        // the most. GLPK reads each number within 1e-10 of it, so a bound at
        // the most may fall just above it: the input is held 1e-9 below.
        if (input <= e.most + 1e-5 * std::fmax(1.0, std::fabs(e.most))) {
            const double held = std::fmin(input, e.most - 1e-9 * std::fabs(e.most));
            glp_set_row_bnds(lp, net.source + 1, GLP_FX, held, held);
            glp_set_obj_dir(lp, GLP_MIN);
            for (int j = 0; j < net.arcCount; ++j)
                glp_set_obj_coef(lp, j + 1, net.arcPrice[static_cast<std::size_t>(j) + 1]);
            const int status = exactSimplex(lp);
            if (status == GLP_OPT) e.costAtInput = glp_get_obj_val(lp);
            if (status == GLP_OPT || status == GLP_NOFEAS) result = e;
        } else {
            result = e;
        }
    }
    glp_delete_prob(lp);
    return result;
}

// The exact optimum in a child process as well: GLPK's exact simplex aborts on
// some numbers (a subnormal one), and that is an exact LP unfinished, not the
// end of the audit.
std::optional<Exact> exactGuarded(const Network<double>& net, double input) {
    int pipes[2];
    if (pipe(pipes) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        // GLPK's last words before an abort to standard error, away from the counts.
        glp_term_hook([](void*, const char* text) { return std::fputs(text, stderr), 1; }, nullptr);
        const auto e = exactOptimum(net, input);
        const double figures[3] = {e ? 1.0 : 0.0, e ? e->most : 0, e ? e->costAtInput : 0};
        writeAll(pipes[1], figures, sizeof figures);
        _exit(0);
    }
    close(pipes[1]);
    double figures[3] = {0, 0, 0};
    std::size_t got = 0;
    pollfd watch{pipes[0], POLLIN, 0};
    while (got < sizeof figures && poll(&watch, 1, 300 * 1000) > 0) {
        const ssize_t part =
            read(pipes[0], reinterpret_cast<char*>(figures) + got, sizeof figures - got);
        if (part <= 0) break;
        got += static_cast<std::size_t>(part);
    }
    close(pipes[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (got < sizeof figures || figures[0] == 0) return std::nullopt;
    return Exact{figures[1], figures[2]};
}

bool near(double value, double reference, double tolerance) {
    return std::fabs(value - reference) <= tolerance * std::fmax(1.0, std::fabs(reference));
}

// Whether the exact LP confirms the answer, by the verdict's stated tolerances;
// the first fault found otherwise.
std::string exactFault(const Network<double>& net, const Answer& a, const Exact& e,
                       Precision precision) {
    if (!std::isfinite(a.input) || !std::isfinite(a.cost)) return "not finite";
    std::vector<long double> balance(static_cast<std::size_t>(net.nodeCount), 0), scale(balance);
    long double cost = 0, costScale = 0;
    for (int j = 0; j < net.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j) + 1;  // the tables' arc j + 1
        const long double x = a.flow[k - 1], c = net.arcCapacity[k];
        if (c >= 0 && !(x >= -1e-5L * std::fmax(1.0L, c) && x <= c + 1e-5L * std::fmax(1.0L, c)))
            return "arc " + std::to_string(j + 1) + " out of bounds";
        const long double in = net.arcGain[k] * x;
        balance[static_cast<std::size_t>(net.arcFrom[k])] += x;
        balance[static_cast<std::size_t>(net.arcTo[k])] -= in;
        scale[static_cast<std::size_t>(net.arcFrom[k])] =
            std::fmax(scale[static_cast<std::size_t>(net.arcFrom[k])], std::fabs(x));
        scale[static_cast<std::size_t>(net.arcTo[k])] =
            std::fmax(scale[static_cast<std::size_t>(net.arcTo[k])], std::fabs(in));
        cost += net.arcPrice[k] * x;
        costScale = std::fmax(costScale, std::fabs(net.arcPrice[k] * x));
    }
    for (int v = 0; v < net.nodeCount; ++v) {
        const auto k = static_cast<std::size_t>(v);
        if (v != net.sink && v != net.source &&
            !(std::fabs(balance[k]) <= 1e-5L * std::fmax(1.0L, scale[k])))
            return "node " + std::to_string(v) + " unbalanced";
    }
    const auto s = static_cast<std::size_t>(net.source);
    if (!(std::fabs(balance[s] - a.input) <=
          1e-5L * std::max({1.0L, scale[s], std::fabs(static_cast<long double>(a.input))})))
        return "input not the source's outflow";
    if (!(a.input <= net.resource + 1e-5 * std::fmax(1.0, std::fabs(net.resource))))
        return "input above resource";
    const double costTolerance = precision == Precision::single ? 1e-4 : 1e-6;
    if (!(std::fabs(cost - a.cost) <=
          costTolerance * std::max({1.0L, costScale, std::fabs(static_cast<long double>(a.cost))})))
        return "cost not the flows'";
    if (a.input < e.most && !near(a.input, e.most, 1e-4)) return "input short of the exact most";
    if (std::isnan(e.costAtInput)) return "no flow has that input";
    if (!near(a.cost, e.costAtInput, costTolerance)) return "cost off the exact least";
    return "";
}

struct Tally {
    int networks = 0, refused = 0, notEnded = 0, hangs = 0, crashes = 0, exactFailed = 0;
    int right = 0, wrong = 0, unjudged = 0;
    int rightContradicted = 0, wrongConfirmed = 0, unjudgedConfirmed = 0, unjudgedSettled = 0;
    std::vector<std::string> examples;
};

void audit(Tally& t, const std::string& name, const std::string& text, Precision precision) {
    ++t.networks;
    const auto net = storedNetwork(text, precision);
    if (!net) {
        ++t.refused;
        return;
    }
    bool hung = false;
    std::string crash;
    const auto answer = runGuarded(text, precision, hung, crash);
    if (hung) {
        ++t.hangs;
        t.examples.push_back("hang: " + name);
        if (listOnly) std::printf("%s\t%s\thang\n", name.c_str(), precisionName(precision));
        return;
    }
    if (!crash.empty()) {
        ++t.crashes;
        if (t.crashes <= 10) t.examples.push_back("crash (" + crash + "): " + name);
        if (listOnly)
            std::printf("%s\t%s\tcrash %s\n", name.c_str(), precisionName(precision),
                        crash.c_str());
        return;
    }
    if (!answer || !answer->ended) {
        ++t.notEnded;
        if (listOnly) std::printf("%s\t%s\tnot ended\n", name.c_str(), precisionName(precision));
        return;
    }
    if (listOnly) {
        static const char* const judgements[] = {"right", "wrong", "unjudged"};
        std::printf("%s\t%s\t%s\t%s\n", name.c_str(), precisionName(precision),
                    judgements[answer->judgement], answer->text.c_str());
        return;
    }
    const auto exact = exactGuarded(*net, answer->input);
    const auto judgement = static_cast<Judgement>(answer->judgement);
    t.right += judgement == Judgement::right;
    t.wrong += judgement == Judgement::wrong;
    t.unjudged += judgement == Judgement::unjudged;
    if (!exact) {
        ++t.exactFailed;
        return;
    }
    const std::string fault = exactFault(*net, *answer, *exact, precision);
    if (judgement == Judgement::right && !fault.empty()) {
        ++t.rightContradicted;
        char figures[160];
        std::snprintf(figures, sizeof figures,
                      " (input %.9g, exact most %.9g; cost %.12g, exact least there %.12g)",
                      answer->input, exact->most, answer->cost, exact->costAtInput);
        t.examples.push_back("right, but " + fault + ": " + name + figures);
    }
    if (judgement == Judgement::wrong && fault.empty()) {
        ++t.wrongConfirmed;
        if (t.wrongConfirmed <= 10)
            t.examples.push_back("wrong, but confirmed: " + name + ": " + answer->text);
    }
    if (judgement == Judgement::unjudged && fault.empty()) ++t.unjudgedConfirmed;
    t.unjudgedSettled += judgement == Judgement::unjudged;
    if (judgement == Judgement::unjudged && t.unjudged <= 5)
        t.examples.push_back("unjudged (" + std::string(fault.empty() ? "confirmed" : fault) +
                             "): " + name + ": " + answer->text);
}

void print(const char* set, Precision precision, const Tally& t) {
    if (listOnly) return;
    std::printf(
        "%s, %s: %d networks (%d refused by the reader), %d not ended within %d passes, %d hangs, "
        "%d crashes, %d exact LP unfinished; right %d, wrong %d, unjudged %d; right contradicted "
        "by the exact "
        "LP %d, "
        "wrong on an answer it confirms %d, unjudged %d that it settles (%d confirmed)\n",
        set, precisionName(precision), t.networks, t.refused, t.notEnded, passLimit, t.hangs,
        t.crashes, t.exactFailed, t.right, t.wrong, t.unjudged, t.rightContradicted,
        t.wrongConfirmed, t.unjudgedSettled, t.unjudgedConfirmed);
    for (const auto& line : t.examples) std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
        listOnly = true;
        --argc;
        ++argv;
    }
    const int wild = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 100;
    const int extreme = argc > 3 ? std::atoi(argv[3]) : 5000;
    for (Precision precision : {Precision::single, Precision::precise}) {
        Tally proof;
        for (const auto& recipe : proof::proofSet(seeds))
            audit(proof, proof::describe(recipe), proof::generateNetwork(recipe), precision);
        print("proof set", precision, proof);
        Tally tally;
        for (int seed = 1; seed <= wild; ++seed)
            audit(tally, "generate_network wild 0 0 " + std::to_string(seed),
                  proof::generateWildNetwork(static_cast<std::uint64_t>(seed)), precision);
        print("generated networks of every kind", precision, tally);
        Tally edges;
        for (int seed = 1; seed <= extreme; ++seed)
            audit(edges, "generate_network extreme 0 0 " + std::to_string(seed),
                  proof::generateExtremeNetwork(static_cast<std::uint64_t>(seed)), precision);
        print("generated networks at the edges of the numbers", precision, edges);
    }
}
