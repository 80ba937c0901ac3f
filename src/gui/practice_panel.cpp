/*
 * Asks the student to predict the coming pass and shows how the prediction was graded. The
 * Practice object grades and keeps the score; the widget has one row per part, passes the typed
 * texts on and puts the resulting words on its labels. refresh() has to run after the program
 * changes, because it makes Practice follow the program and empties the fields for a new pass.
 * gradeBeforeRun() is then asked before the pass, and its result says whether the pass may run.
 * Arcs clicked on the picture come in through fillArc() and go to the part named by arcField_.
 */
#include "gui/practice_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/control_column.h"
#include "gui/qt_translations.h"

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), text.size()); }

// Parts whose field holds several arc numbers with spaces between them: fillArc() appends to these
// and overwrites the other arc fields.
bool isList(const std::string& key) { return key == "labelArcs" || key == "pathArcs"; }
bool takesArc(const std::string& key) {
    return isList(key) || key == "limitArc" || key == "thetaArc";
}

// The parts of both phases, each once: those of panelParts(true) in their order, then those found
// only in panelParts(false). Lists a, b and b, c would give a, b, c, so a part asked in both
// phases has a single row.
const std::vector<std::string>& allKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = korvel::panelParts(true);
        for (const std::string& key : korvel::panelParts(false))
            if (std::find(all.begin(), all.end(), key) == all.end()) all.push_back(key);
        return all;
    }();
    return keys;
}

}  // namespace

// Keeps references to the program and the text box, so both must outlive the panel. The language
// is read once here, and every caption and grade is worded in it from then on.
PracticePanel::PracticePanel(const korvel::Program& program, const korvel::TextBox& box,
                             QString separator, QWidget* parent)
    : QWidget(parent),
      program_(program),
      box_(box),
      separator_(std::move(separator)),
      language_(korvel::currentLanguage()) {
    setObjectName(QStringLiteral("practicePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("practiceTitle"));
    title_->setWordWrap(true);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    // Needs the vertical layout to be installed already; called at this point, it puts the rows
    // between the title and the button.
    buildRows();
    showButton_ = new QPushButton(tr("Показать"), this);
    showButton_->setObjectName(QStringLiteral("practiceShowButton"));
    showButton_->setToolTip(tr("Показать верные ответы на части с ошибками"));
    showButton_->setEnabled(false);
    connect(showButton_, &QPushButton::clicked, this, [this] { showAnswers(); });
    layout->addWidget(showButton_, 0, Qt::AlignLeft);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("practiceSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary_);
    score_ = new QLabel(this);
    score_->setObjectName(QStringLiteral("practiceScore"));
    score_->setWordWrap(true);
    score_->setFont(bold);
    layout->addWidget(score_);
    layout->addStretch();
    setMinimumWidth(220);
    // Comes last because it writes to the title, the score, the button and the rows, which must
    // all exist by now.
    refresh();
}

void PracticePanel::buildRows() {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    int line = 0;
    for (const std::string& key : allKeys()) {
        Row row;
        row.caption = new QLabel(fromUtf8(korvel::partCaption(key, language_)), this);
        row.caption->setWordWrap(true);
        const QString name = QStringLiteral("practice_") + QString::fromStdString(key);
        if (key == "kind") {
            row.choice = new QComboBox(this);
            row.choice->setObjectName(name);
            row.caption->setBuddy(row.choice);
        } else {
            row.edit = new QLineEdit(this);
            row.edit->setObjectName(name);
            // Lets eventFilter() see which field gets the focus, and so where a clicked arc should
            // go.
            row.edit->installEventFilter(this);
            row.caption->setBuddy(row.edit);
        }
        row.result = new QLabel(this);
        row.result->setObjectName(name + QStringLiteral("_result"));
        row.result->setWordWrap(true);
        row.result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(row.caption, line++, 0);
        // A row has either a line edit or a combo box, the other pointer staying null; the cast
        // gives both branches one type.
        grid->addWidget(row.edit != nullptr ? static_cast<QWidget*>(row.edit) : row.choice, line++,
                        0);
        grid->addWidget(row.result, line++, 0);
        rows_[key] = row;
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

// Null for a key that has no row.
QWidget* PracticePanel::field(const std::string& key) const {
    const auto found = rows_.find(key);
    if (found == rows_.end()) return nullptr;
    return found->second.edit != nullptr ? static_cast<QWidget*>(found->second.edit)
                                         : found->second.choice;
}

// Prepares the rows for a new pass: shows the parts Practice asks about, empties the answers and
// the marks, and refills the outcomes, which differ between the two phases.
void PracticePanel::showPhase(bool labelling) {
    const std::vector<std::string> shown = practice_.panelKeys();
    for (auto& [key, row] : rows_) {
        const bool on = std::find(shown.begin(), shown.end(), key) != shown.end();
        for (QWidget* widget :
             {static_cast<QWidget*>(row.caption), field(key), static_cast<QWidget*>(row.result)})
            widget->setVisible(on);
        // Hidden fields are emptied too, since typed() reads every row and would otherwise hand on
        // text left from the other phase.
        if (row.edit != nullptr) row.edit->clear();
        row.result->clear();
    }
    // The part "kind" must be among allKeys(): its combo box is used here without a check.
    QComboBox* choice = rows_["kind"].choice;
    choice->clear();
    // The prompt carries an empty kind, so typed() reports an untouched choice as an empty answer.
    choice->addItem(tr("— выберите —"), QString());
    for (const korvel::OutcomeChoice& outcome : korvel::outcomeChoices(labelling, language_))
        choice->addItem(fromUtf8(outcome.caption), QString::fromStdString(outcome.kind));
    // The target of a clicked arc until the student enters another arc field.
    arcField_ = labelling ? "pathArcs" : "thetaArc";
}

// follow() runs before the button, the title and the rows are updated, so that they describe the
// program as it is now. It also tells whether the coming pass is a new one, which decides if the
// fields are emptied.
void PracticePanel::refresh() {
    score_->setText(fromUtf8(practice_.record().scoreLine(language_)));
    const bool newPass = practice_.follow(program_, &box_);
    showButton_->setEnabled(practice_.revealable());
    // No pass is coming: the rows are hidden, and the title tells a finished computation from a
    // network that was not read.
    if (practice_.coming() == 0) {
        for (auto& [key, row] : rows_)
            for (QWidget* widget : {static_cast<QWidget*>(row.caption), field(key),
                                    static_cast<QWidget*>(row.result)})
                widget->setVisible(false);
        title_->setText(program_.hasNetwork() ? tr("Тренировка: расчет окончен")
                                              : tr("Тренировка: сеть не прочитана"));
        return;
    }
    title_->setText(
        practice_.panelKeys().empty()
            ? tr("Итерация %1 не спрашивается: «Продолжить» выполнит ее").arg(practice_.coming())
            : tr("Итерация %1: что сделает проход?").arg(practice_.coming()));
    // Still the same pass: what the student has typed so far must survive the refresh.
    if (!newPass) return;
    showPhase(practice_.labelling());
    // The marks stay on the pass they were made for.
    const auto& last = practice_.last();
    // With a grade for iteration 4 and the program at iteration 4, the marks stay; at iteration 5,
    // or with no grade at all, the empty list clears them.
    if (!last || last->iteration != program_.iteration()) emit mistakesChanged({});
}

// One pair per row, hidden rows included, in the map's key order and not in the order on screen.
// The combo box gives the kind stored with the entry, not its translated caption.
std::vector<std::pair<std::string, std::string>> PracticePanel::typed() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, row] : rows_) {
        const QString text =
            row.edit != nullptr ? row.edit->text() : row.choice->currentData().toString();
        out.emplace_back(key, text.toStdString());
    }
    return out;
}

std::vector<korvel::PartAnswer> PracticePanel::answers() const {
    return korvel::typedAnswers(program_, practice_.labelling(), typed(), practice_.plan());
}

// Lets Continue through when nothing is being computed. Otherwise grades the typed texts, shows
// the outcome and returns the verdict of grade().
bool PracticePanel::gradeBeforeRun() {
    if (!program_.computing()) return true;
    // Taken before grading, to tell below whether last() holds a grade of this very pass or one
    // left from an earlier pass.
    const int coming = practice_.coming();
    const bool runs = practice_.grade(program_, typed(), language_, separator_.toStdString());
    // Nothing graded: nothing to run, or a pass the plan does not ask.
    if (!practice_.last() || practice_.last()->iteration != coming) return runs;
    showGrade(*practice_.last(), runs);
    score_->setText(fromUtf8(practice_.record().scoreLine(language_)));
    showButton_->setEnabled(practice_.revealable());
    emit mistakesChanged(practice_.mistakes());
    return runs;
}

// Each part's words beside its field; once the pass runs, a summary of it that
// stays while the next pass is answered.
void PracticePanel::showGrade(const korvel::PassGrade& grade, bool runs) {
    QStringList wrongs;
    for (const korvel::PartGrade& part : grade.parts) {
        const auto row = rows_.find(part.key);
        if (row == rows_.end()) continue;
        QString words = fromUtf8(korvel::gradeWords(part, language_));
        // The right answer is added only when the pass runs; while it is held back, the student
        // learns that the part is wrong but not what was expected.
        if (!part.right && runs)
            words += QStringLiteral("; ") + fromUtf8(korvel::answerWords(part, language_));
        row->second.result->setText(words);
        row->second.result->setStyleSheet(part.right ? QStringLiteral("color: #1a7a1a;")
                                                     : QStringLiteral("color: #b01c1c;"));
        if (!part.right)
            wrongs << fromUtf8(korvel::partCaption(part.key, language_)) + QStringLiteral(" — ") +
                          fromUtf8(korvel::answerWords(part, language_));
    }
    // The pass is held back for another try, so a summary, which would list the right answers,
    // must not stay on show.
    if (!runs) {
        summary_->clear();
        return;
    }
    // With two of three parts right at iteration 4 this reads "Итерация 4: верно 2 из 3.",
    // followed by one line for the wrong part.
    QString text = tr("Итерация %1: верно %2 из %3.")
                       .arg(grade.iteration)
                       .arg(grade.right())
                       .arg(grade.parts.size());
    if (!wrongs.isEmpty()) text += QStringLiteral("\n") + wrongs.join(QStringLiteral("\n"));
    summary_->setText(text);
}

// Adds the right answers to the wrong parts of the last grade; the labels of the right parts stay
// as showGrade() left them. last() is read without a check, so revealable() must imply that there
// is a grade.
void PracticePanel::showAnswers() {
    if (!practice_.revealable()) return;
    practice_.reveal();
    showButton_->setEnabled(false);
    for (const korvel::PartGrade& part : practice_.last()->parts) {
        if (part.right) continue;
        const auto row = rows_.find(part.key);
        if (row == rows_.end()) continue;
        row->second.result->setText(fromUtf8(korvel::gradeWords(part, language_)) +
                                    QStringLiteral("; ") +
                                    fromUtf8(korvel::answerWords(part, language_)));
    }
}

// Ignores numbers below 1 and a target that is not on screen, as when the panel is hidden or the
// pass is not asked. With arc 7 clicked, a list field holding "3 5" becomes "3 5 7", while a
// single-arc field holding "3" becomes "7".
void PracticePanel::fillArc(int arc) {
    const auto row = rows_.find(arcField_);
    if (arc <= 0 || row == rows_.end() || row->second.edit == nullptr ||
        !row->second.edit->isVisible())
        return;
    QLineEdit* edit = row->second.edit;
    const QString number = QString::number(arc);
    if (isList(arcField_) && !edit->text().trimmed().isEmpty())
        edit->setText(edit->text().trimmed() + QLatin1Char(' ') + number);
    else
        edit->setText(number);
}

// Remembers the last arc field that had the focus. Entering another kind of field leaves the
// target alone, and the event goes on to the base class so that the field still gets its focus.
bool PracticePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (const auto& [key, row] : rows_)
            if (row.edit == watched && takesArc(key)) arcField_ = key;
    return QWidget::eventFilter(watched, event);
}

// Ties the box and the action together in both directions. Ticking the box triggers the action,
// whose toggled signal sets the box to the state it already has, and that ends the exchange. The
// group must already have a layout.
void addPracticeSwitch(ControlColumn& column, QAction& action) {
    auto* check = new QCheckBox(action.text(), column.modeGroup);
    check->setObjectName(QStringLiteral("practiceCheck"));
    check->setToolTip(action.toolTip());
    column.modeGroup->layout()->addWidget(check);
    QObject::connect(check, &QCheckBox::toggled, &action, [&action](bool on) {
        // Without the comparison, a box changed by the action would trigger it again and switch it
        // back.
        if (action.isChecked() != on) action.trigger();
    });
    QObject::connect(&action, &QAction::toggled, check, &QCheckBox::setChecked);
}
