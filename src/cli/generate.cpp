/*
 * Declares the options that order an exercise network and turns them into one. The command line
 * fills a GenerateOptions through the references bound here, and after parsing printExercise
 * copies it into an ExerciseOrder, has the exercise made and prints its text. Ranges and words are
 * checked while parsing; whether the order as a whole can be met is known after generateExercise
 * has answered.
 */
#include "cli/generate.h"

#include <cstdio>
#include <iostream>
#include <limits>

#include "app/exercise.h"
#include "cli/options.h"
#include "cli/output.h"

namespace korvel::cli {

void declareGenerateOptions(CLI::App& app, GenerateOptions& o, Language l) {
    const int most = std::numeric_limits<int>::max();
    app.add_flag("--generate", o.generate,
                 say(l,
                     "вывести сеть-упражнение по заказу (--nodes, --arcs, --seed и что должен "
                     "показать расчет) вместо расчета; FILE не нужен",
                     "write an exercise network to order (--nodes, --arcs, --seed and what the "
                     "run must show) instead of a computation; no FILE"));
    app.add_option("--nodes", o.nodes,
                   say(l, "узлов в упражнении, 2..50 (по умолчанию 5)",
                       "the exercise's nodes, 2..50 (5 by default)"))
        ->type_name("N")
        ->check(wholeNumber(2, 50, l));
    // The check's lower bound is a fixed 1, because N−1 depends on --nodes, which may stand later
    // on the command line. With 5 nodes, --arcs 3 passes here and goes on to generateExercise.
    app.add_option("--arcs", o.arcs,
                   say(l, "дуг в упражнении, от N−1 до 150 (по умолчанию 8)",
                       "the exercise's arcs, from N−1 to 150 (8 by default)"))
        ->type_name("M")
        ->check(wholeNumber(1, 150, l));
    app.add_option("--seed", o.seed,
                   say(l, "зерно: тот же заказ с тем же зерном дает ту же сеть (по умолчанию 1)",
                       "the seed: the same order with the same seed gives the same network (1 "
                       "by default)"))
        ->type_name("S")
        ->check(wholeNumber(0, std::numeric_limits<long long>::max(), l));
    app.add_option("--min-steps", o.minSteps,
                   say(l, "расчет делает не меньше K шагов потенциалов",
                       "the run makes at least K potentials steps"))
        ->type_name("K")
        ->check(wholeNumber(0, most, l));
    app.add_flag("--cycle", o.cycle,
                 say(l, "в расчете есть поглощающий цикл", "the run has an absorbing cycle"));
    app.add_option("--end", o.end,
                   say(l, "расчет заканчивается исчерпанием ресурса или отсутствием шага",
                       "the run ends by the resource used up or by no step"))
        ->type_name("resource|no-step")
        ->check(oneOf({"resource", "no-step"}, l));
    // Zero is refused from the command line, so a maxPasses of 0, the field's default, reaches the
    // order just when the option was not given.
    app.add_option("--max-passes", o.maxPasses,
                   say(l, "расчет до конца занимает не больше P проходов",
                       "the run to the end takes at most P passes"))
        ->type_name("P")
        ->check(wholeNumber(1, most, l));
}

int printExercise(const GenerateOptions& o, Precision precision, Language language) {
    ExerciseOrder order;
    order.nodes = o.nodes;
    order.arcs = o.arcs;
    order.seed = o.seed;
    order.minSteps = o.minSteps;
    order.cycle = o.cycle;
    // With neither word order.end keeps its initial value, which leaves the ending open; oneOf has
    // refused other words during parsing.
    if (o.end == "resource") order.end = EndReason::resourceUsed;
    if (o.end == "no-step") order.end = EndReason::finished;
    order.maxPasses = o.maxPasses;
    order.precision = precision;
    const Exercise exercise = generateExercise(order, language);
    if (!exercise.ok) {
        std::cerr << exercise.message << '\n';
        return 2;
    }
    return printOut(exercise.text, language);
}

}  // namespace korvel::cli
