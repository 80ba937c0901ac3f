#include "gui/control_column.h"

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

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QString russianName(korvel::Precision p) {
    return p == korvel::Precision::single ? QStringLiteral("одинарная") : QStringLiteral("двойная");
}

QString precisionText(korvel::Precision current, korvel::Precision requested) {
    QString text = QStringLiteral("Точность: %1").arg(russianName(current));
    if (requested != current)
        text += QStringLiteral(" (%1 — со следующего чтения сети)").arg(russianName(requested));
    return text;
}

}  // namespace

ControlColumn::ControlColumn(QWidget* parent)
    : QWidget(parent),
      Button1(button(this, "Button1", "Очистить")),
      Button2(button(this, "Button2", "Продолжить")),
      Button3(button(this, "Button3", "Повторить")),
      Button5(button(this, "Button5", "Пров-ка опт")),
      backButton(button(this, "backButton", "Назад")),
      Label1(label(this, "Label1", "")),
      Label2(label(this, "Label2", "Итерация")),
      Label3(label(this, "Label3", "0")),
      RadioGroup1(new QGroupBox(QStringLiteral("Режим работы"), this)),
      CheckBox1(new QCheckBox(QStringLiteral("Вывод промеж. рез-тов"), this)),
      precisionLabel(label(this, "precisionLabel", "")) {
    setObjectName(QStringLiteral("controlColumn"));
    Button5->setEnabled(false);

    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    modeButtons_ = new QButtonGroup(RadioGroup1);
    auto* modeLayout = new QVBoxLayout(RadioGroup1);
    const char* const modes[] = {"Пошагово", "До конца"};
    for (int item = 0; item < 2; ++item) {
        auto* radio = new QRadioButton(QString::fromUtf8(modes[item]), RadioGroup1);
        modeButtons_->addButton(radio, item);
        modeLayout->addWidget(radio);
    }
    modeButtons_->button(static_cast<int>(korvel::RunMode::step))->setChecked(true);

    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    precisionLabel->setWordWrap(true);

    // Widths for the longest caption each control can show, so that a new
    // status, a larger counter or "Стоп" moves nothing.
    int buttonWidth = 75;
    for (QPushButton* b : {Button1, Button2, Button3, Button5, backButton})
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    Button2->setText(QStringLiteral("Стоп"));
    buttonWidth = std::max(buttonWidth, Button2->sizeHint().width());
    Button2->setText(QStringLiteral("Продолжить"));
    for (QPushButton* b : {Button1, Button2, Button3, Button5, backButton}) b->setFixedWidth(buttonWidth);
    const QFontMetrics metrics = Label1->fontMetrics();
    int statusWidth = 0;
    for (const char* status :
         {korvel::statusStart, korvel::statusResourceUsed, korvel::statusFinished, korvel::statusStopped})
        statusWidth = std::max(statusWidth, metrics.horizontalAdvance(QString::fromUtf8(status)));
    Label1->setFixedWidth(statusWidth + metrics.averageCharWidth());
    Label3->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("0000000")));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 10, 4, 4);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);

    auto* counter = new QHBoxLayout;
    counter->setSpacing(12);
    counter->addWidget(Label2);
    counter->addWidget(Label3);
    counter->addStretch();

    grid->addWidget(backButton, 0, 0);
    grid->addWidget(Button1, 0, 1);
    grid->addWidget(Button2, 1, 0);
    grid->addWidget(Button3, 1, 1);
    grid->setRowMinimumHeight(2, 8);
    grid->addLayout(counter, 3, 0);
    grid->addWidget(Label1, 3, 1);
    grid->setRowMinimumHeight(4, 8);
    grid->addWidget(Button5, 5, 0);
    grid->setRowMinimumHeight(6, 8);
    grid->addWidget(RadioGroup1, 7, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(CheckBox1, 8, 0, 1, 2);
    grid->setRowMinimumHeight(9, 8);
    grid->addWidget(precisionLabel, 10, 0, 1, 2);
    grid->setRowStretch(11, 1);
    setFixedWidth(std::max(sizeHint().width(), 232));

    // The precision line has room for its longest text from the start.
    const QMargins margins = grid->contentsMargins();
    const QString longest = precisionText(korvel::Precision::single, korvel::Precision::precise);
    precisionLabel->setText(longest);
    precisionLabel->setFixedHeight(precisionLabel->heightForWidth(width() - margins.left() - margins.right()));
    precisionLabel->clear();
}

bool ControlColumn::intermediateResults() const { return CheckBox1->isChecked(); }

korvel::RunMode ControlColumn::mode() const {
    return modeButtons_->checkedId() == static_cast<int>(korvel::RunMode::toEnd) ? korvel::RunMode::toEnd
                                                                                : korvel::RunMode::step;
}

void ControlColumn::showIteration(const std::string& text) { Label3->setText(QString::fromStdString(text)); }

void ControlColumn::showStatus(const std::string& text) { Label1->setText(QString::fromStdString(text)); }

void ControlColumn::setCheckEnabled(bool enabled) { Button5->setEnabled(enabled); }

void ControlColumn::showRunning(bool running) {
    Button2->setText(running ? QStringLiteral("Стоп") : QStringLiteral("Продолжить"));
}

void ControlColumn::showPrecision(korvel::Precision current, korvel::Precision requested) {
    precisionLabel->setText(precisionText(current, requested));
}
