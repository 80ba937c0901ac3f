#include "gui/run_slicer.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// About a frame: long enough to run many passes at once, short enough to keep the window live.
constexpr qint64 sliceMilliseconds = 16;

}  // namespace

RunSlicer::RunSlicer(korvel::Program& program, QObject* parent)
    : QObject(parent), program_(program) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &RunSlicer::runSlice);
}

void RunSlicer::start() {
    if (running_) return;
    running_ = true;
    emit runningChanged(true);
    runSlice();
}

void RunSlicer::stop() {
    if (running_) end();
}

void RunSlicer::runSlice() {
    if (!running_) return;
    // Typed into between slices: no pass may run on a network that is no longer shown.
    if (program_.textEdited()) {
        end();
        emit stoppedForEdit();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    bool goOn = true;
    for (int passes = 1; goOn; ++passes) {
        goOn = program_.pass();
        if (clock.elapsed() >= sliceMilliseconds) break;
        if (passesPerSlice_ > 0 && passes >= passesPerSlice_) break;
    }
    program_.announce();
    emit sliceDone();
    if (goOn)
        timer_->start();
    else
        end();
}

void RunSlicer::end() {
    running_ = false;
    timer_->stop();
    emit runningChanged(false);
}
