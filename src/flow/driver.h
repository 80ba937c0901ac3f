// One pass of the Continue command: a labelling (with its flow change) or a
// potentials change, with the report blocks that are due. The pass says what it
// did in a record; what the window or the terminal make of that is theirs.
#pragma once

#include <array>
#include <string>

#include "network/language.h"
#include "network/network.h"
#include "network/text_box.h"
#include "report/report.h"

namespace korvel {

enum class PassKind {
    none,            // nothing to compute: no network, or the computation has ended
    labelling,       // a labelling without breakthrough: the potentials change next
    path,            // a breakthrough at the sink and the flow change along the path
    cycle,           // an absorbing cycle and the flow change round it
    potentialsStep,  // the potentials moved by a step
    end,             // a potentials change that found no step, or none that moves anything,
                     // or a run that has long stopped moving anything
};

enum class EndReason {
    none,          // the computation goes on
    resourceUsed,  // the resource is used up
    finished,      // no arc limits a potentials step: the flow is optimal
    stopped,       // a step or a flow change that moves nothing: going on would repeat it
};

// Passes in a row that may move neither a potential nor a flow before a run is
// stopped as making no progress. A run that ends by itself never comes near:
// its longest such span is a few passes (the proof set's, both precisions),
// while a potentials step too small for the potentials but not for the shifts
// can repeat for tens of millions of passes.
inline constexpr int idlePassLimit = 10000;

// Passes since a flow change last made the input grow before a run is stopped
// as crawling: potentials steps of 1e-58 that move a potential through extreme
// gains (double precision), but never far enough for the labelling to reach
// further, can go on for ever. A run that ends by itself never comes near:
// between two flow changes that make the input grow, and after the last one to
// the end, the proof set's longest span is 154 passes (single precision; 126 in
// double), and 674 on ten times as many networks.
inline constexpr int flatPassLimit = 100000;

// What one pass did, with what a reader of it needs without labelling again.
template <typename Real>
struct PassRecord {
    PassKind kind = PassKind::none;
    EndReason end = EndReason::none;
    int iteration = 0;            // the counter after the pass
    bool checkAvailable = false;  // the check became available with this pass
    // The label tree that the pass worked with, as labelling left it: the labels
    // of nodes 0..nodeCount (the virtual node last), the end of the path and,
    // on an absorbing cycle, the real node the virtual one stands for.
    LabelTable<int> labelArc{};
    int labelCount = 0;
    int pathEnd = 0;
    int cycleNode = -1;
    // The flow change: the walk of the path line and the amount sent.
    FlowWalk<Real> walk{};
    Real pathFlow = 0;
    int limitArc = 0;  // the arc that limited the amount (see changeLimit); 0 the resource
    // The potentials step: its size and the arc that limited it, by its
    // reduced cost reaching zero or (thetaByShift) its shift returning to zero.
    Real theta = 0;
    int thetaArc = 0;
    bool thetaByShift = false;
    // The run was stopped after idlePassLimit passes that moved nothing.
    bool noProgress = false;
    // The run was stopped after flatPassLimit passes in which the input did not grow.
    bool inputFlat = false;
    // The report lines the pass wrote (none with the intermediate results off
    // and no end), as it wrote them: what each number of its block is.
    ReportRows rows;

    bool ended() const { return end != EndReason::none; }
    bool changedFlow() const { return kind == PassKind::path || kind == PassKind::cycle; }
    bool hasLabels() const { return kind != PassKind::none; }
    bool operator==(const PassRecord&) const = default;
};

// Runs the pass that the phase calls for; `intermediate` writes the blocks of
// the pass besides those of the end.
template <typename Real>
PassRecord<Real> runPass(Tables<Real>& tables, TextBox& box, bool intermediate,
                         const std::string& separator, Language language = Language::russian);

}  // namespace korvel
