/*
 * Asks for the parameters of an exercise in a modal form and returns them as an order. The fields
 * start from an order kept in a function's static variable; OK writes the new values back there,
 * with the seed one higher, and a cancelled dialog leaves it as it was.
 */
#include "gui/exercise_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace korvel::gui {

namespace {

// The order last asked in this session.
ExerciseOrder& lastOrder() {
    // Made on the first call with the defaults of ExerciseOrder and kept until the program ends.
    // The caller gets a reference, so assigning to the result changes the kept order.
    static ExerciseOrder order;
    return order;
}

// The range is set before the value because a spin box starts at 0 to 99 and clamps what it is
// given: with the order reversed, 120 arcs would become 99.
QSpinBox* numberField(QWidget* parent, const char* name, int low, int high, int value) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(low, high);
    field->setValue(value);
    return field;
}

}  // namespace

std::optional<ExerciseOrder> askExerciseOrder(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("exerciseDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("ExerciseDialog", "Новое упражнение"));
    const ExerciseOrder& last = lastOrder();
    auto* form = new QFormLayout(&dialog);
    QSpinBox* nodes = numberField(&dialog, "exerciseNodes", 2, 50, last.nodes);
    QSpinBox* arcs = numberField(&dialog, "exerciseArcs", 1, 150, last.arcs);
    // The remainder keeps the kept seed within the field's nine digits: after 999999999 the kept
    // seed is 1000000000, and the field shows 0.
    QSpinBox* seed = numberField(&dialog, "exerciseSeed", 0, 999999999,
                                 static_cast<int>(last.seed % 1000000000U));
    QSpinBox* steps = numberField(&dialog, "exerciseMinSteps", 0, 1000, last.minSteps);
    QSpinBox* passes = numberField(&dialog, "exerciseMaxPasses", 0, 100000, last.maxPasses);
    // The special text stands in for the lowest value, so the field shows it at 0, and 0 is what
    // the order then carries.
    passes->setSpecialValueText(QCoreApplication::translate("ExerciseDialog", "любое"));
    auto* cycle = new QCheckBox(&dialog);
    cycle->setObjectName(QStringLiteral("exerciseCycle"));
    cycle->setChecked(last.cycle);
    auto* end = new QComboBox(&dialog);
    end->setObjectName(QStringLiteral("exerciseEnd"));
    // The order of these three entries is a rule: the index is set from the kept order below and
    // read back by number after OK.
    end->addItem(QCoreApplication::translate("ExerciseDialog", "любой"));
    end->addItem(QCoreApplication::translate("ExerciseDialog", "ресурс исчерпан"));
    end->addItem(QCoreApplication::translate("ExerciseDialog", "нет шага"));
    // No end kept selects entry 0, resourceUsed entry 1, and any other reason entry 2.
    end->setCurrentIndex(!last.end ? 0 : *last.end == EndReason::resourceUsed ? 1 : 2);
    form->addRow(QCoreApplication::translate("ExerciseDialog", "Узлов:"), nodes);
    form->addRow(QCoreApplication::translate("ExerciseDialog", "Дуг:"), arcs);
    form->addRow(QCoreApplication::translate("ExerciseDialog", "Зерно:"), seed);
    form->addRow(QCoreApplication::translate("ExerciseDialog", "Шагов потенциалов не меньше:"),
                 steps);
    form->addRow(QCoreApplication::translate("ExerciseDialog", "Поглощающий цикл:"), cycle);
    form->addRow(QCoreApplication::translate("ExerciseDialog", "Конец расчета:"), end);
    form->addRow(QCoreApplication::translate("ExerciseDialog", "Проходов не больше:"), passes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // A new order, not a copy of the last: with entry 0 chosen, neither test below sets the end,
    // so an earlier choice cannot linger.
    ExerciseOrder order;
    order.nodes = nodes->value();
    order.arcs = arcs->value();
    order.seed = static_cast<std::uint64_t>(seed->value());
    order.minSteps = steps->value();
    order.cycle = cycle->isChecked();
    if (end->currentIndex() == 1) order.end = EndReason::resourceUsed;
    if (end->currentIndex() == 2) order.end = EndReason::finished;
    order.maxPasses = passes->value();
    lastOrder() = order;
    // Only the kept order moves on. If the field held 7, the caller gets 7 and the next dialog
    // offers 8.
    ++lastOrder().seed;
    return order;
}

}  // namespace korvel::gui
