#include "gui/layout_scheduler.h"

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace pic = korvel::picture;

namespace {

bool sameNetwork(const LayoutScheduler::Request& request, const pic::Layout& layout) {
    return pic::laidOutAlike(layout.network, request.network) &&
           layout.settings.arcsShown == request.arcsShown;
}

}  // namespace

LayoutScheduler::LayoutScheduler() {
    watcher_ = new QFutureWatcher<Layouts>(this);
    connect(watcher_, &QFutureWatcher<Layouts>::finished, this, &LayoutScheduler::finished);
}

LayoutScheduler::~LayoutScheduler() {
    // The worker holds its own copy of the network; only its end is awaited.
    watcher_->disconnect(this);
    watcher_->waitForFinished();
}

void LayoutScheduler::setSettings(const pic::LayoutSettings& settings) {
    settings_ = settings;
    layouts_.clear();
}

bool LayoutScheduler::holds(const Request& request) const {
    return !layouts_.empty() && sameNetwork(request, layouts_.front());
}

bool LayoutScheduler::ask(Request request) {
    if (wanted_ && pic::laidOutAlike(wanted_->network, request.network) &&
        wanted_->arcsShown == request.arcsShown)
        return false;  // under way already
    wanted_ = std::move(request);
    ++wantedGeneration_;
    if (!watcher_->isRunning()) start();
    return true;
}

void LayoutScheduler::start() {
    // One layout at a time: Graphviz's contexts share global state.
    runningGeneration_ = wantedGeneration_;
    const Request request = *wanted_;
    pic::LayoutSettings settings = settings_;
    settings.arcsShown = request.arcsShown;
    watcher_->setFuture(QtConcurrent::run([request, settings]() mutable {
        Layouts out;
        for (const bool down : {false, true}) {
            if (!request.both && down != request.downwards) continue;
            settings.downwards = down;
            out.push_back(pic::layoutNetwork(request.network, settings));
        }
        return out;
    }));
}

void LayoutScheduler::finished() {
    Layouts layouts = watcher_->result();
    if (!wanted_) return;  // the network went away meanwhile
    if (runningGeneration_ != wantedGeneration_ || layouts.empty() ||
        !sameNetwork(*wanted_, layouts.front())) {
        start();  // another network came meanwhile
        return;
    }
    wanted_.reset();
    // The way shown so far, where the new layouts have it: the pane chooses anew from there.
    const pic::Layout* before = chosen();
    const bool down = before != nullptr && before->settings.downwards;
    layouts_ = std::move(layouts);
    ++computed_;
    way_ = layouts_.size() > 1 && down ? 1 : 0;
    emit landed();
}

const pic::Layout* LayoutScheduler::chosen() const {
    return way_ < layouts_.size() ? &layouts_[way_] : nullptr;
}

bool LayoutScheduler::chooseWay(const std::function<double(const pic::Layout&)>& fitOf) {
    if (layouts_.size() < 2 || way_ >= layouts_.size()) return false;
    // The other way must be clearly better: a pane resized a little does not
    // turn the picture.
    const std::size_t other = 1 - way_;
    if (fitOf(layouts_[other]) <= fitOf(layouts_[way_]) * 1.1) return false;
    way_ = other;
    return true;
}
