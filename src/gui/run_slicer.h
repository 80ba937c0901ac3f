// A press of Continue in "До конца" runs in slices of about a frame: the
// window stays live, the counter rises, and Stop can be pressed between slices.
#pragma once

#include <QObject>

#include "app/program.h"

class QTimer;

class RunSlicer final : public QObject {
    Q_OBJECT

  public:
    RunSlicer(korvel::Program& program, QObject* parent = nullptr);

    // A slice ends after this many passes or a few milliseconds, whichever comes first.
    void setPassesPerSlice(int passes) { passesPerSlice_ = passes; }
    bool running() const { return running_; }

    void start();  // runs the first slice at once
    void stop();   // between slices; nothing if no run is under way

  signals:
    void runningChanged(bool running);
    // After every slice, once the program has announced what it did.
    void sliceDone();
    // The run stopped because the network text was edited while it went on.
    void stoppedForEdit();

  private:
    void runSlice();
    void end();

    korvel::Program& program_;
    QTimer* timer_ = nullptr;
    bool running_ = false;
    int passesPerSlice_ = 0;  // 0: only the time budget
};
