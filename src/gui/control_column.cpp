/*
 * Builds the column of controls and keeps it in step with what the program reports. The
 * constructor creates the widgets, measures them in their widest wording, fixes their sizes and
 * then lays them out. Text comes in through the show methods, while the chosen mode and the switch
 * are read back from the widgets themselves, so no second copy of them is kept. A button does
 * nothing on a click until bind() ties it to an action, and from then on the action decides
 * whether the button is enabled.
 */
#include "gui/control_column.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The caption arrives translated, the object name does not, so a control can be found by the same
// name in either language.
QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QString russianName(korvel::Precision p) {
    return p == korvel::Precision::single ? ControlColumn::tr("одинарная")
                                          : ControlColumn::tr("двойная");
}

// Names the requested precision only when it differs: single now and double requested gives
// "Точность: одинарная (двойная — со следующего чтения сети)", while single for both stops after
// "одинарная".
QString precisionText(korvel::Precision current, korvel::Precision requested) {
    QString text = ControlColumn::tr("Точность: %1").arg(russianName(current));
    if (requested != current)
        text += ControlColumn::tr(" (%1 — со следующего чтения сети)").arg(russianName(requested));
    return text;
}

}  // namespace

// The Russian ones are the core's own words.
QString ControlColumn::statusCaption(const std::string& status) {
    // The comparison is by content, and a status equal to none of these four is shown as it came.
    if (status == korvel::statusStart) return tr("Начало");
    if (status == korvel::statusResourceUsed) return tr("Ресурс исчерпан");
    if (status == korvel::statusFinished) return tr("Расчет закончен");
    if (status == korvel::statusStopped) return tr("Расчет остановлен");
    return QString::fromStdString(status);
}

ControlColumn::ControlColumn(QWidget* parent)
    : QWidget(parent),
      clearButton(button(this, "clearButton", tr("Очистить"))),
      continueButton(button(this, "continueButton", tr("Продолжить"))),
      repeatButton(button(this, "repeatButton", tr("Повторить"))),
      checkButton(button(this, "checkButton", tr("Пров-ка опт"))),
      backButton(button(this, "backButton", tr("Назад"))),
      statusLabel(label(this, "statusLabel", QString())),
      iterationCaption(label(this, "iterationCaption", tr("Итерация"))),
      iterationLabel(label(this, "iterationLabel", QStringLiteral("0"))),
      modeGroup(new QGroupBox(tr("Режим работы"), this)),
      intermediateCheck(new QCheckBox(tr("Вывод промеж. рез-тов"), this)),
      precisionLabel(label(this, "precisionLabel", QString())) {
    setObjectName(QStringLiteral("controlColumn"));
    // Disabled until setCheckEnabled() says otherwise; bind() hands this state on to the action.
    checkButton->setEnabled(false);

    modeGroup->setObjectName(QStringLiteral("modeGroup"));
    modeButtons_ = new QButtonGroup(modeGroup);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    // The place of a caption here becomes the id of its radio button, and mode() and setMode()
    // cast a RunMode to that id. The captions must therefore stand in the order of the enum's
    // values, step and toEnd being 0 and 1.
    const char* const modes[] = {QT_TR_NOOP("Пошагово"), QT_TR_NOOP("До конца")};
    for (int item = 0; item < 2; ++item) {
        auto* radio = new QRadioButton(tr(modes[item]), modeGroup);
        modeButtons_->addButton(radio, item);
        modeLayout->addWidget(radio);
    }
    // Checked before the connection below is made, so the initial mode emits no modeChanged.
    modeButtons_->button(static_cast<int>(korvel::RunMode::step))->setChecked(true);
    // One change of mode toggles two buttons, the old one off and the new one on. Reacting only to
    // the one switched on gives a single modeChanged.
    connect(modeButtons_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) emit modeChanged(mode());
    });

    intermediateCheck->setObjectName(QStringLiteral("intermediateCheck"));
    intermediateCheck->setChecked(true);
    precisionLabel->setWordWrap(true);

    // Widths for the longest caption each control can show, so that a new
    // status, a larger counter or "Стоп" moves nothing.
    int buttonWidth = 75;
    // All five buttons share the widest size hint, but never less than 75: hints up to 60 give 75,
    // a hint of 90 gives 90.
    for (QPushButton* b : {clearButton, continueButton, repeatButton, checkButton, backButton})
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    // The other caption of this button is put in only to be measured, then the first is restored.
    // showRunning() can later swap the two without a change of width.
    continueButton->setText(tr("Стоп"));
    buttonWidth = std::max(buttonWidth, continueButton->sizeHint().width());
    continueButton->setText(tr("Продолжить"));
    for (QPushButton* b : {clearButton, continueButton, repeatButton, checkButton, backButton})
        b->setFixedWidth(buttonWidth);
    const QFontMetrics metrics = statusLabel->fontMetrics();
    int statusWidth = 0;
    // Wide enough for every status in the window's language and in either
    // language of the report.
    for (const korvel::Language language : {korvel::Language::russian, korvel::Language::english})
        for (const char* status : {korvel::startStatus(language),
                                   korvel::statusOf(korvel::EndReason::resourceUsed, language),
                                   korvel::statusOf(korvel::EndReason::finished, language),
                                   korvel::statusOf(korvel::EndReason::stopped, language)})
            statusWidth = std::max(statusWidth, metrics.horizontalAdvance(statusCaption(status)));
    // One average character of slack is added to the widest status.
    statusLabel->setFixedWidth(statusWidth + metrics.averageCharWidth());
    // Room for a counter of seven digits.
    iterationLabel->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("0000000")));

    // Rows 2, 4, 6 and 9 hold no widget and serve as gaps of at least 8 pixels. Row 11 takes the
    // spare height, so the controls stay together at the top of a tall window.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 10, 4, 4);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);

    auto* counter = new QHBoxLayout;
    counter->setSpacing(12);
    counter->addWidget(iterationCaption);
    counter->addWidget(iterationLabel);
    counter->addStretch();

    grid->addWidget(backButton, 0, 0);
    grid->addWidget(clearButton, 0, 1);
    grid->addWidget(continueButton, 1, 0);
    grid->addWidget(repeatButton, 1, 1);
    grid->setRowMinimumHeight(2, 8);
    grid->addLayout(counter, 3, 0);
    grid->addWidget(statusLabel, 3, 1);
    grid->setRowMinimumHeight(4, 8);
    grid->addWidget(checkButton, 5, 0);
    grid->setRowMinimumHeight(6, 8);
    grid->addWidget(modeGroup, 7, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(intermediateCheck, 8, 0, 1, 2);
    grid->setRowMinimumHeight(9, 8);
    grid->addWidget(precisionLabel, 10, 0, 1, 2);
    grid->setRowStretch(11, 1);
    // Has to follow the filling of the grid, because the size hint comes from the layout.
    setFixedWidth(std::max(sizeHint().width(), 232));

    // The precision line has room for its longest text from the start.
    const QMargins margins = grid->contentsMargins();
    // Measured after the column's width is fixed, since the wrapped height depends on it: a column
    // 232 wide with margins of 4 leaves 224 for the text. The height stays fixed when the text is
    // cleared again.
    const QString longest = precisionText(korvel::Precision::single, korvel::Precision::precise);
    precisionLabel->setText(longest);
    precisionLabel->setFixedHeight(
        precisionLabel->heightForWidth(width() - margins.left() - margins.right()));
    precisionLabel->clear();
}

bool ControlColumn::intermediateResults() const { return intermediateCheck->isChecked(); }

// Every id but that of toEnd reads as step, including the -1 the group gives when nothing is
// checked.
korvel::RunMode ControlColumn::mode() const {
    return modeButtons_->checkedId() == static_cast<int>(korvel::RunMode::toEnd)
               ? korvel::RunMode::toEnd
               : korvel::RunMode::step;
}

void ControlColumn::showIteration(const std::string& text) {
    iterationLabel->setText(QString::fromStdString(text));
}

void ControlColumn::showStatus(const std::string& text) {
    statusLabel->setText(statusCaption(text));
}

// Once the check action is bound, only the action is changed and the button follows through its
// changed signal. Setting the button directly would leave the two apart.
void ControlColumn::setCheckEnabled(bool enabled) {
    if (checkAction_ != nullptr)
        checkAction_->setEnabled(enabled);
    else
        checkButton->setEnabled(enabled);
}

// Call it once for each button: a second call adds connections and does not remove the earlier
// ones, so one click would trigger twice.
void ControlColumn::bind(QPushButton* button, QAction* action) {
    if (button == checkButton) {
        checkAction_ = action;
        // Carries a state set before binding over to the action. Without this, follow() would
        // overwrite the button with the action's own state.
        action->setEnabled(checkButton->isEnabled());
    }
    const auto follow = [button, action] {
        button->setEnabled(action->isEnabled());
        button->setToolTip(action->toolTip());
    };
    // The changed signal tells only of later changes, so the present state is copied once by hand.
    follow();
    connect(action, &QAction::changed, button, follow);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

void ControlColumn::showRunning(bool running) {
    continueButton->setText(running ? tr("Стоп") : tr("Продолжить"));
}

// Works through the radio button, so a mode other than the present one also emits modeChanged; the
// present one emits nothing.
void ControlColumn::setMode(korvel::RunMode mode) {
    modeButtons_->button(static_cast<int>(mode))->setChecked(true);
}

void ControlColumn::showPrecision(korvel::Precision current, korvel::Precision requested) {
    precisionLabel->setText(precisionText(current, requested));
}
