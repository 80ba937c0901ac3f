/*
 * Finds an exercise by trial: networks are drawn from the order's seed, each is run through a
 * Program, and the first whose run shows what was ordered is kept. generateExercise has the order
 * checked by limitRefusal, then passes candidate's text to featuresOf and the features to meets.
 * If none fits, the tallies gathered on the way become the message. The check must come first,
 * since candidate relies on it for its sizes and for its loop to end.
 */
#include "app/exercise.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "app/controls.h"
#include "app/program.h"
#include "network/text_box.h"

namespace korvel {

namespace {

// splitmix64: the same numbers from the same seed everywhere.
class SplitMix {
  public:
    // Any seed will do, 0 included, because next() adds to the state before mixing it.
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        // The sum and the products wrap at 64 bits, which is well defined for unsigned numbers and
        // is part of the sequence.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }
    // 0..count−1; the slight bias of the remainder is the same on every machine.
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }

  private:
    std::uint64_t state_;
};

// The refusal in limitRefusal spells out "2 to 50" in both languages, so a change here needs a
// change there.
constexpr int mostNodes = 50;
// This takes over from 13 nodes on: 12 nodes allow 12·11 = 132 arcs, 13 would allow 156.
constexpr int mostArcs = 150;
// A run longer than this shows nothing a hand exercise wants.
constexpr int mostPassesRun = 2000;

// Candidate `index` of the order: a path from the source through every node to
// the sink, the other arcs between distinct pairs at random, in a shuffled order.
std::string candidate(const ExerciseOrder& order, int index) {
    // The index is mixed into the seed, so a candidate can be drawn without drawing those before
    // it. Adding, dropping or moving a draw below changes the networks that a given seed yields.
    SplitMix draw(order.seed ^ (0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(index + 1)));
    const int m = order.nodes;
    // The path's inner nodes in a random order.
    std::vector<int> through(static_cast<std::size_t>(m - 2));
    // Needs at least 2 nodes, or the size m − 2 would wrap round. With exactly 2 the list is
    // empty, the shuffle does nothing and the path is the single arc 0 to 1.
    std::iota(through.begin(), through.end(), 1);
    for (int i = static_cast<int>(through.size()) - 1; i > 0; --i)
        std::swap(through[static_cast<std::size_t>(i)],
                  through[static_cast<std::size_t>(draw.below(i + 1))]);
    // The source is node 0 and the sink node m − 1. For 5 nodes with the inner order 2, 3, 1 the
    // path is 0, 2, 3, 1, 4, which gives the arcs 0→2, 2→3, 3→1 and 1→4.
    through.insert(through.begin(), 0);
    through.push_back(m - 1);
    std::vector<std::pair<int, int>> arcs;
    std::set<std::pair<int, int>> taken;
    for (std::size_t i = 0; i + 1 < through.size(); ++i) {
        arcs.emplace_back(through[i], through[i + 1]);
        taken.insert(arcs.back());
    }
    // Loops and taken pairs are drawn again. This ends because limitRefusal allows no more than
    // m·(m − 1) arcs, the number of ordered pairs. Direction counts, so 2→3 and 3→2 may both
    // appear.
    while (static_cast<int>(arcs.size()) < order.arcs) {
        const int from = draw.below(m);
        const int to = draw.below(m);
        if (from == to || !taken.insert({from, to}).second) continue;
        arcs.emplace_back(from, to);
    }
    // Without this shuffle the first m − 1 arcs of the text would spell out the path in order.
    for (int i = static_cast<int>(arcs.size()) - 1; i > 0; --i)
        std::swap(arcs[static_cast<std::size_t>(i)],
                  arcs[static_cast<std::size_t>(draw.below(i + 1))]);
    // The last number of this line is from 5 to 40.
    std::string text = std::to_string(m) + ' ' + std::to_string(order.arcs) + " 0 " +
                       std::to_string(m - 1) + ' ' + std::to_string(5 + draw.below(36)) + '\n';
    constexpr int gainCount = sizeof exerciseGains / sizeof exerciseGains[0];
    for (const auto& [from, to] : arcs) {
        // Capacity is 1 to 20 and price 0 to 10. They are drawn in statements of their own because
        // the order of calls inside one expression is not fixed, and another order would give
        // another network.
        const int capacity = 1 + draw.below(20);
        const int price = draw.below(11);
        text += std::to_string(from) + ' ' + std::to_string(to) + ' ' + std::to_string(capacity) +
                ' ' + std::to_string(price) + ' ' + exerciseGains[draw.below(gainCount)] + '\n';
    }
    return text;
}

std::string limitRefusal(const ExerciseOrder& order, Language language) {
    const auto t = [language](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    if (order.nodes < 2 || order.nodes > mostNodes)
        return t("Узлов может быть от 2 до 50, а заказано ",
                 "An exercise has 2 to 50 nodes, and the order asks for ") +
               std::to_string(order.nodes) + ".";
    // The node count has been checked by now, so these bounds make sense: 5 nodes allow from 4 to
    // 20 arcs.
    const int fewest = order.nodes - 1;
    const int most = std::min(mostArcs, order.nodes * (order.nodes - 1));
    if (order.arcs < fewest || order.arcs > most)
        return t("Дуг при ", "With ") + std::to_string(order.nodes) +
               t(" узлах может быть от ", " nodes an exercise has from ") + std::to_string(fewest) +
               t(" (путь от источника через все узлы к стоку) до ",
                 " (a path from the source through every node to the sink) to ") +
               std::to_string(most) +
               t(" (без петель и повторов), а заказано ",
                 " (no loops, no pair twice) arcs, and the order asks for ") +
               std::to_string(order.arcs) + ".";
    if (order.maxPasses < 0 || order.minSteps < 0)
        return t("Число шагов и проходов в заказе не может быть отрицательным.",
                 "The order's numbers of steps and passes cannot be negative.");
    // An order that names no end passes, since an empty optional equals neither value.
    if (order.end == EndReason::stopped || order.end == EndReason::none)
        return t("Расчет может закончиться исчерпанием ресурса или отсутствием шага.",
                 "A run ends by the resource used up or by no step.");
    return {};
}

// How many candidates showed each feature asked for, none of them all together.
std::string unmetRefusal(const ExerciseOrder& order, const std::vector<int>& had,
                         Language language) {
    const auto t = [language](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    std::string text = t("Заказ не выполнен: ни одна из ", "The order cannot be met: none of ") +
                       std::to_string(exerciseCandidates) +
                       t(" сетей не показала в расчете всего заказанного. Показали: ",
                         " networks showed in its run everything asked for. Shown by: ");
    std::vector<std::string> parts;
    const auto part = [&](const std::string& feature, int count) {
        parts.push_back(feature + " — " + std::to_string(count));
    };
    // Only the features the order asks for are listed. The places in `had` must match those
    // generateExercise fills: steps, cycle, end, passes.
    if (order.minSteps > 0)
        part(t("шагов потенциалов не меньше ", "at least ") + std::to_string(order.minSteps) +
                 t("", " potentials steps"),
             had[0]);
    if (order.cycle) part(t("поглощающий цикл", "an absorbing cycle"), had[1]);
    if (order.end)
        part(*order.end == EndReason::resourceUsed
                 ? t("конец исчерпанием ресурса", "an end by the resource used up")
                 : t("конец без шага", "an end by no step"),
             had[2]);
    if (order.maxPasses > 0)
        part(t("проходов не больше ", "at most ") + std::to_string(order.maxPasses) +
                 t("", " passes"),
             had[3]);
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "; " : "") + parts[i];
    return text + t(". Измените заказ или зерно.", ". Change the order or the seed.");
}

}  // namespace

// Plays the text from start to end and notes what its passes were. A refused text returns the
// features untouched. History is switched off, as only the latest pass is looked at.
RunFeatures featuresOf(const std::string& text, Precision precision, int mostPasses) {
    MemoryTextBox box;
    FixedControls controls(false, RunMode::step);
    Program program(box, controls);
    program.setHistoryKept(false);
    program.setPrecision(precision);
    program.activate();
    RunFeatures run;
    if (!program.openText(text).ok) return run;
    while (program.computing() && run.passes < mostPasses) {
        program.continuePress();
        ++run.passes;
        const auto [kind, end] = program.visitComputation([](const auto& computation) {
            return std::pair{computation.last.kind, computation.last.end};
        });
        if (kind == PassKind::potentialsStep) ++run.potentialsSteps;
        if (kind == PassKind::cycle) run.cycle = true;
        // Overwritten after each pass, so what remains is the end reported by the last one.
        run.end = end;
    }
    // Inside the loop the counter only bounds the presses; the result is the program's own
    // iteration number.
    run.passes = program.iteration();
    return run;
}

// A run that didn't end, or was stopped, never fits. Zeros in the order ask for nothing: minSteps
// 0 is met by any count, and maxPasses 0 sets no bound.
bool meets(const RunFeatures& run, const ExerciseOrder& order) {
    if (run.end == EndReason::none || run.end == EndReason::stopped) return false;
    if (run.potentialsSteps < order.minSteps) return false;
    if (order.cycle && !run.cycle) return false;
    if (order.end && run.end != *order.end) return false;
    return order.maxPasses <= 0 || run.passes <= order.maxPasses;
}

Exercise generateExercise(const ExerciseOrder& order, Language language) {
    Exercise exercise;
    if (std::string refusal = limitRefusal(order, language); !refusal.empty()) {
        exercise.message = std::move(refusal);
        return exercise;
    }
    std::vector<int> had(4, 0);
    // The search stops at the first fit, so later candidates are never drawn. The number handed
    // out counts from 1.
    for (int index = 0; index < exerciseCandidates; ++index) {
        std::string text = candidate(order, index);
        const RunFeatures run = featuresOf(text, order.precision, mostPassesRun);
        if (meets(run, order)) {
            exercise.ok = true;
            exercise.text = std::move(text);
            exercise.candidate = index + 1;
            exercise.run = run;
            return exercise;
        }
        // Each feature is tallied by itself, so one network may count in several places. The
        // places are filled even for features not ordered; unmetRefusal leaves those out.
        had[0] += run.potentialsSteps >= order.minSteps ? 1 : 0;
        had[1] += run.cycle ? 1 : 0;
        had[2] += order.end && run.end == *order.end ? 1 : 0;
        had[3] += run.end != EndReason::none && run.passes <= order.maxPasses ? 1 : 0;
    }
    exercise.message = unmetRefusal(order, had, language);
    return exercise;
}

}  // namespace korvel
