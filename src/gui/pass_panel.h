// Beside the text box: the picture and the results table as tabs, and the
// timeline of passes beside them. Choosing a pass shows it in both and scrolls
// the report to its block; a click in a report block chooses its pass.
#pragma once

#include <QSplitter>

#include "app/program.h"
#include "network/text_box.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class ExplanationView;
class NetworkView;
class PassTimeline;
class RunPlot;
class ResultsTable;

class PassPanel final : public QSplitter {
    Q_OBJECT

  public:
    // Takes the picture's place in `splitter`. `box` is the text box over `memo`.
    PassPanel(QSplitter& splitter, NetworkView& view, QPlainTextEdit& memo,
              const korvel::TextBox& box, const korvel::Program& program);

    void setDecimalSeparator(const QString& separator);
    // Shown and hidden with the picture ("Рисунок сети").
    void followPictureAction(QAction& show);
    // After every command, before the picture is redrawn.
    void refresh();
    // Back to the latest pass from one chosen in the timeline or the report.
    void showLatest();

    PassTimeline* timeline() const { return timeline_; }
    ResultsTable* table() const { return table_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* hoveredRow() const { return hoveredRow_; }
    ExplanationView* explanation() const { return explanation_; }
    RunPlot* plot() const { return plot_; }

  signals:
    // The picture and the table show another pass (-1: the latest).
    void passShown(int pass);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show(int pass);
    void scrollReportTo(int pass);
    void choose(int pass);  // from the plot, as from the timeline
    void arcHovered(int arc);

    NetworkView& view_;
    QPlainTextEdit& memo_;
    const korvel::TextBox& box_;
    const korvel::Program& program_;
    QTabWidget* tabs_ = nullptr;
    ResultsTable* table_ = nullptr;
    PassTimeline* timeline_ = nullptr;
    QLabel* hoveredRow_ = nullptr;
    ExplanationView* explanation_ = nullptr;
    RunPlot* plot_ = nullptr;
    bool hovering_ = false;
};
