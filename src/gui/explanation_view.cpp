/*
 * Turns the explanation of a pass into HTML with links and reports clicks on them as signals.
 * showPass() picks the pass and explanationHtml() weaves the links in; a click returns the link's
 * text, which the constructor's handler takes apart again. The form "arc:5" is thus written in one
 * place and read in another, and both must change together.
 */
#include "gui/explanation_view.h"

#include <QUrl>

namespace {

// The offsets count UTF-8 bytes, so the cut is made before the conversion; a border inside a
// Cyrillic letter would break it.
QString escaped(const std::string& text, std::size_t begin, std::size_t end) {
    return QString::fromUtf8(text.data() + begin, static_cast<qsizetype>(end - begin))
        .toHtmlEscaped();
}

}  // namespace

QString explanationHtml(const korvel::Explanation& explanation) {
    using Kind = korvel::ExplanationSpan::Kind;
    const std::string& text = explanation.text;
    QString html;
    std::size_t at = 0;
    for (const korvel::ExplanationSpan& span : explanation.spans) {
        // Spans are expected in ascending order. With at = 10, a span beginning at 8 is skipped
        // and gets no link, and what follows byte 10 is still written by a later step.
        if (span.begin < at || span.begin + span.length > text.size()) continue;
        html += escaped(text, at, span.begin);
        QString piece = escaped(text, span.begin, span.begin + span.length);
        // The piece is filled in last, so that "%1" within the text is not taken for a
        // placeholder.
        if (span.kind != Kind::resource)
            piece = QStringLiteral("<a href=\"%1:%2\">%3</a>")
                        .arg(span.kind == Kind::arc ? u"arc" : u"node")
                        .arg(span.number)
                        .arg(piece);
        if (span.limit) piece = QStringLiteral("<b>%1</b>").arg(piece);
        html += piece;
        at = span.begin + span.length;
    }
    html += escaped(text, at, text.size());
    return html;
}

ExplanationView::ExplanationView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("explanationView"));
    // The browser would otherwise try to load "arc:5" as a document.
    setOpenLinks(false);
    setFocusPolicy(Qt::ClickFocus);
    setOpenExternalLinks(false);
    // A few lines under the picture; more of a long pass by scrolling.
    setMinimumHeight(fontMetrics().lineSpacing() * 3);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QString target = link.toString();
        const int colon = target.indexOf(u':');
        if (colon < 0) return;
        bool ok = false;
        const int number = target.mid(colon + 1).toInt(&ok);
        if (!ok) return;
        if (target.startsWith(QStringLiteral("arc:"))) emit arcChosen(number);
        if (target.startsWith(QStringLiteral("node:"))) emit nodeChosen(number);
    });
}

void ExplanationView::showPass(const korvel::Program& program, int pass) {
    const int shown = pass < 0 ? program.latestPass() : pass;
    const korvel::Explanation said = program.explanation(shown);
    // A pass without an explanation counts as none shown; with no network either, the view is
    // emptied.
    shown_ = said.text.empty() ? -1 : shown;
    QString html;
    if (shown_ >= 0)
        html = tr("<b>Проход %1.</b> ").arg(shown_) + explanationHtml(said);
    else if (program.hasNetwork())
        html = tr("Сеть прочитана. Здесь будет объяснен каждый проход: нажмите «Продолжить» (F8).");
    if (html == lastHtml_) return;
    lastHtml_ = html;
    setHtml(html);
}
