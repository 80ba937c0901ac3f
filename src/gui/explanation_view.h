// The pass on view told in words under the picture: the program's explanation
// of that pass, its arcs and nodes links that mark them on the picture.
#pragma once

#include <QTextBrowser>

#include "app/program.h"

class ExplanationView final : public QTextBrowser {
    Q_OBJECT

  public:
    explicit ExplanationView(QWidget* parent = nullptr);

    // The pass shown in the picture: a kept pass, -1 the latest.
    void showPass(const korvel::Program& program, int pass);
    // The pass whose explanation stands, -1 for none.
    int shownPass() const { return shown_; }

  signals:
    void arcChosen(int arc);
    void nodeChosen(int node);

  private:
    int shown_ = -1;
    QString lastHtml_;  // set again only when it changes, so that a scrolled text stays
};

// The explanation as HTML: the text escaped, each arc and node a link
// ("arc:5", "node:2"), what limited the pass in bold.
QString explanationHtml(const korvel::Explanation& explanation);
