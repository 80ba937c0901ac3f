// The report's language chosen in the window's menu: what the box, the status
// and the verdict then say, and that the choice is remembered.
#include <QTest>

#include "window_fixture.h"

using fixture::Remembered;
using fixture::Window;

class ReportLanguageTest : public QObject {
    Q_OBJECT

  private slots:
    // A new user gets the Russian report, byte for byte the core's.
    void russianByDefault() {
        Window w;
        QVERIFY(w.action("reportRussianAction")->isChecked());
        QVERIFY(!w.action("reportEnglishAction")->isChecked());
        w.open(fixture::samples + QStringLiteral("/example.txt"));
        w.runToEnd();
        QCOMPARE(w.lines(), fixture::coreRun(fixture::samples + QStringLiteral("/example.txt"),
                                             korvel::RunMode::toEnd, true, 1, false));
        QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Расчет закончен"));
    }

    // English asked for: the status says it again at once, every later block
    // is English, and the choice outlives the window.
    void englishChosenAndRemembered() {
        {
            Window w;
            w.open(fixture::samples + QStringLiteral("/example.txt"));
            w.runToEnd();
            w.action("reportEnglishAction")->trigger();
            QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Computation finished"));
            w.button("checkButton")->click();
            const QString text = w.memo()->toPlainText();
            QVERIFY(text.contains(QStringLiteral("Итог:  ")));  // written before the choice
            QVERIFY(text.contains(QStringLiteral("\nOptimal arcs:  ")));
            QVERIFY(text.contains(QStringLiteral("\nNode imbalances:  ")));
        }
        Window again(Remembered::keep);
        QVERIFY(again.action("reportEnglishAction")->isChecked());
        QCOMPARE(again.form.program().reportLanguage(), korvel::Language::english);
        again.open(fixture::samples + QStringLiteral("/series.txt"));
        QCOMPARE(again.label("statusLabel")->text(), QStringLiteral("Start"));
        again.runToEnd();
        const QString text = again.memo()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("\nLabels/arcs\n")));
        QVERIFY(!text.contains(QStringLiteral("Метки-дуги")));
        again.action("reportRussianAction")->trigger();
        Window russian(Remembered::keep);
        QVERIFY(russian.action("reportRussianAction")->isChecked());
    }
};

QTEST_MAIN(ReportLanguageTest)
#include "report_language_test.moc"
