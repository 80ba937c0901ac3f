// Graphviz off the window's thread: the view asks for the layout of the
// network it shows, one layout runs at a time, and of those that land only
// the one still wanted is kept. A network laid out both across and down keeps
// both, and the way shown is chosen between them by the pane's shape.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "picture/layout.h"

class LayoutScheduler final : public QObject {
    Q_OBJECT

  public:
    // What is to be laid out: the network, and the arcs shown in the tree view.
    struct Request {
        korvel::picture::LaidOutNetwork network;
        std::vector<char> arcsShown;
        bool both = true;        // across and down, to choose by the pane's shape
        bool downwards = false;  // the one way, when not both
        int size = 0;            // the nodes (in the tree view the arcs) to lay out
    };
    using Layouts = std::vector<korvel::picture::Layout>;

    LayoutScheduler();
    ~LayoutScheduler() override;

    // How Graphviz is asked; the layouts kept are dropped.
    void setSettings(const korvel::picture::LayoutSettings& settings);
    // Whether the layouts kept are of this request's network and arcs.
    bool holds(const Request& request) const;
    // Starts the layout unless one of the same is under way already (then false).
    bool ask(Request request);
    // The layout under way is no longer wanted: its result is dropped.
    void drop() { wanted_.reset(); }
    // A layout is under way (or waits for the one under way to end).
    bool pending() const { return wanted_.has_value() || watcher_->isRunning(); }
    void waitForFinished() { watcher_->waitForFinished(); }

    // The layout of the way shown; null before the first lands.
    const korvel::picture::Layout* chosen() const;
    std::size_t way() const { return way_; }
    // How many layouts have landed: a new count is a new layout to fit.
    int computed() const { return computed_; }
    // Picks the way that `fitOf` zooms the larger; true when it changed.
    bool chooseWay(const std::function<double(const korvel::picture::Layout&)>& fitOf);

  signals:
    // The layout wanted has landed and is the one kept.
    void landed();

  private:
    void start();
    void finished();

    korvel::picture::LayoutSettings settings_;
    Layouts layouts_;  // of one network and one set of arcs: across, down or both
    int computed_ = 0;
    std::size_t way_ = 0;  // the one of layouts_ shown

    // The layout wanted and the one under way: a command that changes the
    // network again makes the one under way unwanted, and its result is dropped.
    QFutureWatcher<Layouts>* watcher_ = nullptr;
    std::optional<Request> wanted_;
    int wantedGeneration_ = 0;
    int runningGeneration_ = 0;
};
