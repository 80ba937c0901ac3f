// A pass as the fronts show it: the rows of the results table and what the
// picture reads, computed here so that no front calls the check or the method.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/history.h"
#include "flow/driver.h"
#include "network/network.h"
#include "report/check.h"

namespace korvel {

// One arc after a pass: its numbers, its reduced cost and class, and the
// check's marker.
template <typename Real>
struct ArcRow {
    int arc = 0;
    int from = 0;
    int to = 0;
    Real flow = 0;
    Real capacity = 0;
    Real price = 0;
    Real gain = 0;
    Real reducedCost = 0;  // d = p - (pi(from) - k pi(to)), rounded as labelling rounds it
    ArcClass arcClass = ArcClass::zero;
    FlowState flowState = FlowState::empty;
    bool judged = true;       // false for a negative capacity, which the check declines
    bool optimal = false;     // meets the check's condition for its flow
    const char* marker = "";  // the check's "--" empty, "++" full, "+-" between, where optimal
    bool labelArc = false;    // carries a label of the pass's labelling
    bool onPath = false;      // on the path or cycle of the pass's flow change
};

// One node after a pass.
template <typename Real>
struct NodeRow {
    int node = 0;
    Real potential = 0;
    bool isSource = false;
    bool isSink = false;
    std::optional<Real> imbalance;  // the check's, where it lists the node
    int labelArc = 0;               // of the pass's labelling: 0 none, -1 the source
    bool onPath = false;            // on the path or cycle of the pass's flow change
};

template <typename Real>
struct PassModel {
    int pass = 0;                      // the counter after it; 0 for the network as read
    Tables<Real> tables;               // as the pass left them
    PassRecord<Real> record;           // what it did; kind none for the network as read
    bool checked = false;              // a check came after it
    CheckResult<Real> check;           // the check of its flows and potentials
    std::vector<ArcRow<Real>> arcs;    // arcs 1..n at 0..n-1
    std::vector<NodeRow<Real>> nodes;  // nodes 0..m-1
    std::vector<std::string> names;    // the nodes' names where the network has them, else empty

    // The check's result where one came after the pass, else null: what the picture marks.
    const CheckResult<Real>* shownCheck() const { return checked ? &check : nullptr; }
    // The label tree and the path or cycle: the arcs a picture of them shows, 1..n at 0..n-1.
    std::vector<char> treeAndPath() const {
        std::vector<char> shown(arcs.size(), 0);
        for (std::size_t i = 0; i < arcs.size(); ++i) shown[i] = arcs[i].labelArc || arcs[i].onPath;
        return shown;
    }
};

// The model of a pass kept in a run's history.
template <typename Real>
PassModel<Real> passModel(const PassView<Real>& view, int pass);

extern template PassModel<float> passModel(const PassView<float>&, int);
extern template PassModel<double> passModel(const PassView<double>&, int);

}  // namespace korvel
