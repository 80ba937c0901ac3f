// "Сравнить с ЛП": the dialog shows the method's answer beside GLPK's, row by row;
// the status bar's warning gives the verdict's reasons.
#include "gui/compare_dialog.h"

#include <QMenu>
#include <QTableWidget>

#include "gui/status_line.h"
#include "window_fixture.h"

using fixture::Window;

namespace {

CompareDialog* compare(Window& w) {
    w.action("compareAction")->trigger();
    for (CompareDialog* d : w.form.findChildren<CompareDialog*>())
        if (d->isVisible()) return d;
    qFatal("no comparison shown");
}

void runToEnd(Window& w, const QString& path) {
    w.open(path);
    w.runToEnd();
}

QStringList row(const QTableWidget* table, int r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << (table->item(r, c) != nullptr ? table->item(r, c)->text() : QString());
    return cells;
}

bool marked(const QTableWidget* table, int r) {
    return table->item(r, 0)->background().style() != Qt::NoBrush;
}

}  // namespace

class CompareDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void sideBySideAfterARun();
    void differencesAreMarked();
    void noRepeatInDoublePrecisionForAFlowOutOfBounds();
};

void CompareDialogTest::sideBySideAfterARun() {
    Window w;
    runToEnd(w, fixture::samples + QStringLiteral("/example.txt"));
    QAction* action = w.action("compareAction");
    QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F10));
    QCOMPARE(action->text(), QStringLiteral("Сравнить с ЛП"));
    QVERIFY(fixture::child<QMenu>(w.form, "computationMenu")->actions().contains(action));

    CompareDialog* dialog = compare(w);
    const QString point = QLocale::system().decimalPoint();
    const auto n = [&](const char* text) { return QString::fromLatin1(text).replace(u'.', point); };
    QCOMPARE(dialog->verdict()->text(), QStringLiteral("Решение оптимально."));
    // Input 29/3 by arcs 1-2 (6/0.9 and 6) and arc 3 (3), both sides alike.
    QCOMPARE(row(dialog->totals(), 0),
             QStringList({QStringLiteral("Входной поток"), n("9.66667"), n("9.66667")}));
    QCOMPARE(dialog->arcs()->rowCount(), 3);
    QCOMPARE(row(dialog->arcs(), 0),
             QStringList({"1", "0", "1", n("6.66667"), n("6.66667"), QString()}));
    QVERIFY(!marked(dialog->arcs(), 0));
    QCOMPARE(dialog->nodes()->rowCount(), 3);
    QCOMPARE(row(dialog->nodes(), 2), QStringList({"2", n("0.00000"), n("0.00000")}));

    // An open comparison follows the commands: Back takes the end away, and
    // the method's side is the state now shown.
    w.button("backButton")->click();
    QCOMPARE(dialog->verdict()->text(),
             QStringLiteral("Расчет не закончен: сравнивается текущее состояние."));
    w.button("repeatButton")->click();
    QCOMPARE(row(dialog->arcs(), 0)[3], n("0.00000"));
    QCOMPARE(row(dialog->totals(), 0)[1], n("0.00000"));
    QVERIFY(marked(dialog->totals(), 0));
    w.runToEnd();
    QCOMPARE(dialog->verdict()->text(), QStringLiteral("Решение оптимально."));
    QVERIFY(!marked(dialog->totals(), 0));

    // A second press shows one comparison, not two.
    compare(w);
    int shown = 0;
    for (CompareDialog* d : w.form.findChildren<CompareDialog*>()) shown += d->isVisible() ? 1 : 0;
    QCOMPARE(shown, 1);
}

void CompareDialogTest::differencesAreMarked() {
    // Prices too large for single precision to take a step: nothing sent, where
    // the LP sends 10/1.1 and 10 along the first two arcs; the third, too dear,
    // is empty in both.
    QTemporaryDir dir;
    Window w;
    runToEnd(w, fixture::writeFile(
                    dir, "dear.txt",
                    "3 3 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n0 1 10 900000 1.1\n"));
    const QString warning = w.find<StatusLine>("statusMessage")->text();
    QVERIFY2(warning.startsWith(
                 QStringLiteral("Решение не оптимально: вход 0.000 меньше возможного 9.091 (ЛП)")),
             qPrintable(warning));
    QVERIFY(w.button("repeatPreciseButton")->isVisible());

    CompareDialog* dialog = compare(w);
    QVERIFY(
        dialog->verdict()->text().startsWith(QStringLiteral("Решение не оптимально: вход 0.000")));
    QVERIFY(marked(dialog->totals(), 0));
    QVERIFY(marked(dialog->arcs(), 0));
    QVERIFY(marked(dialog->arcs(), 1));
    QVERIFY(!marked(dialog->arcs(), 2));
    QVERIFY(!row(dialog->arcs(), 0)[5].isEmpty());
}

// A flow driven out of its bounds by a negative gain is no matter of precision:
// no repeat in double precision.
void CompareDialogTest::noRepeatInDoublePrecisionForAFlowOutOfBounds() {
    QTemporaryDir dir;
    Window w;
    runToEnd(w, fixture::writeFile(dir, "negative.txt", "3 2 0 2 10\n0 1 5 1 -1\n2 0 5 0 -1\n"));
    const QString warning = w.find<StatusLine>("statusMessage")->text();
    QVERIFY2(
        warning.startsWith(QStringLiteral(
            "Решение не оптимально: дуги 2 вне границ; вход 10.000 не равен потоку из источника")),
        qPrintable(warning));
    QVERIFY(!w.button("repeatPreciseButton")->isVisible());
}

QTEST_MAIN(CompareDialogTest)
#include "compare_dialog_test.moc"
