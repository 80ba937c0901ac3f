// The window on the largest sample: a run to the end with the intermediate
// results, from the press of Continue until the whole report is in the widget.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/main_window.h"

namespace {

const QString large = QStringLiteral(KORVEL_SAMPLES "/large.txt");

// Measures one press of Continue per iteration. The file is opened again with the clock stopped,
// so each run starts from a freshly read network and the loading stays out of the time.
void windowRunToTheEnd(benchmark::State& state, bool results) {
    MainWindow form;
    // A message would wait for a user who is not there, so it ends the process with its text
    // instead.
    form.showMessage = [](QWidget*, const QString& text) { qFatal("%s", qPrintable(text)); };
    form.show();
    // The mode is picked by position among the group's radio buttons: index 1 is the second one,
    // just as RunMode::toEnd is 1.
    form.findChild<QGroupBox*>(QStringLiteral("modeGroup"))
        ->findChildren<QRadioButton*>()
        .at(1)
        ->click();
    form.findChild<QWidget*>(QStringLiteral("intermediateCheck"))->setProperty("checked", results);
    auto* next = form.findChild<QPushButton*>(QStringLiteral("continueButton"));
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("reportEdit"));
    for (auto _ : state) {
        state.PauseTiming();
        form.openFile(large);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        next->click();
        while (form.running()) QCoreApplication::processEvents();
    }
    if (form.program().computing()) state.SkipWithError("the run did not end");
    state.counters["lines"] = memo->document()->blockCount();
}

void BM_WindowRunWithReport(benchmark::State& state) { windowRunToTheEnd(state, true); }
void BM_WindowRunEndBlocksOnly(benchmark::State& state) { windowRunToTheEnd(state, false); }

BENCHMARK(BM_WindowRunWithReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRunEndBlocksOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // QApplication reads the platform when it is built, so the default has to be set before that;
    // a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
