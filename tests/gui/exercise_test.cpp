// "Новое упражнение…": the order's network in the box, read, asked about first
// over unsaved work; an order that cannot be met is said and changes nothing.
#include "app/exercise.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "gui/exercise_dialog.h"
#include "network/text_box.h"
#include "window_fixture.h"

using fixture::Window;

// Follows an exercise order from the dialog's fields to the text in the window's box. One test
// calls askExerciseOrder itself and works the modal dialog from a timer; the others put their own
// chooseExercise in the window, so that triggering newExerciseAction gets a ready order. The
// expected text comes from generateExercise called again with that order, so the same order has to
// give the same text each time.
class ExerciseTest : public QObject {
    Q_OBJECT

  private slots:
    // The dialog's fields are the order's; the next one starts from it, one seed on.
    void theDialogAsksTheOrder() {
        // Called before the dialog exists: askExerciseOrder returns only when the dialog closes,
        // so the zero timer fires inside the dialog's own event loop, where activeModalWidget
        // finds it. The inner lambda copies nodes because it runs after fill has returned.
        const auto fill = [](int nodes) {
            QTimer::singleShot(0, [=] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog != nullptr);
                dialog->findChild<QSpinBox*>(QStringLiteral("exerciseNodes"))->setValue(nodes);
                dialog->findChild<QSpinBox*>(QStringLiteral("exerciseArcs"))->setValue(20);
                dialog->findChild<QSpinBox*>(QStringLiteral("exerciseSeed"))->setValue(41);
                dialog->findChild<QSpinBox*>(QStringLiteral("exerciseMinSteps"))->setValue(2);
                dialog->findChild<QCheckBox*>(QStringLiteral("exerciseCycle"))->setChecked(true);
                // Entry 2 of the list is the one that comes back as EndReason::finished below.
                dialog->findChild<QComboBox*>(QStringLiteral("exerciseEnd"))->setCurrentIndex(2);
                dialog->findChild<QSpinBox*>(QStringLiteral("exerciseMaxPasses"))->setValue(30);
                dialog->accept();
            });
        };
        fill(7);
        const auto order = korvel::gui::askExerciseOrder(nullptr);
        QVERIFY(order.has_value());
        QCOMPARE(order->nodes, 7);
        QCOMPARE(order->arcs, 20);
        QCOMPARE(order->seed, std::uint64_t{41});
        QCOMPARE(order->minSteps, 2);
        QVERIFY(order->cycle);
        QVERIFY(order->end == korvel::EndReason::finished);
        QCOMPARE(order->maxPasses, 30);
        // The accepted order outlives its dialog: seed 41 is offered as 42, while nodes stays at
        // 7. Rejecting this one must give an empty optional, not the values shown.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("exerciseSeed"))->value(), 42);
            QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("exerciseNodes"))->value(), 7);
            dialog->reject();
        });
        QVERIFY(!korvel::gui::askExerciseOrder(nullptr).has_value());
    }

    void putsTheOrdersNetworkInTheBox() {
        Window w;
        korvel::ExerciseOrder order;
        order.nodes = 6;
        order.arcs = 12;
        order.seed = 9;
        order.cycle = true;
        // The order is captured by reference, so the new seed set further down reaches the window
        // without another callback.
        w.form.chooseExercise = [&order](QWidget*) { return order; };
        w.action("newExerciseAction")->trigger();
        const std::string text = korvel::generateExercise(order).text;
        QCOMPARE(w.lines(), korvel::splitLines(text));
        QVERIFY(w.form.program().hasNetwork());
        QVERIFY(w.workQuestions.isEmpty());
        // Over a run not saved the window asks first, as "Новая сеть" does.
        w.runToEnd();
        order.seed = 10;
        w.action("newExerciseAction")->trigger();
        // The list grows over the whole test, so one entry means that only the second order raised
        // a question. The box then holds the network of seed 10.
        QCOMPARE(w.workQuestions.size(), 1);
        QCOMPARE(w.lines(), korvel::splitLines(korvel::generateExercise(order).text));
    }

    void anOrderThatCannotBeMetChangesNothing() {
        Window w;
        w.open(fixture::samples + QStringLiteral("/example.txt"));
        const auto before = w.lines();
        korvel::ExerciseOrder order;
        // Three nodes, two arcs and a cycle make an order that is refused, which shows as one
        // message and an untouched box.
        order.nodes = 3;
        order.arcs = 2;
        order.cycle = true;
        w.form.chooseExercise = [&order](QWidget*) { return order; };
        w.action("newExerciseAction")->trigger();
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].startsWith(QStringLiteral("Заказ не выполнен")));
        QCOMPARE(w.lines(), before);
        // Cancelled, nothing at all.
        w.form.chooseExercise = [](QWidget*) { return std::optional<korvel::ExerciseOrder>(); };
        w.action("newExerciseAction")->trigger();
        // Still the one message from the refusal: cancelling adds none.
        QCOMPARE(w.messages.size(), 1);
        QCOMPARE(w.lines(), before);
    }
};

QTEST_MAIN(ExerciseTest)
#include "exercise_test.moc"
