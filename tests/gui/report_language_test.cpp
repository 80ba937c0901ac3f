// The report's language chosen in the window's menu: what the box then says,
// that the status and the verdict keep the window's language, and that the
// choice is remembered.
#include <QTemporaryDir>
#include <QTest>

#include "gui/qt_translations.h"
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

    // Until the user chooses, the report speaks the window's language; a choice
    // stands whatever the window's language.
    void followsTheWindowsLanguageUntilChosen() {
        QVERIFY(korvel::useLanguage(korvel::Language::english));
        {
            Window w;
            QVERIFY(w.action("reportEnglishAction")->isChecked());
            w.open(fixture::samples + QStringLiteral("/series.txt"));
            w.runToEnd();
            QVERIFY(w.memo()->toPlainText().contains(QStringLiteral("\nTotals:  ")));
            w.action("reportRussianAction")->trigger();
        }
        Window chosen(Remembered::keep);
        QVERIFY(chosen.action("reportRussianAction")->isChecked());
        QVERIFY(korvel::useLanguage(korvel::Language::russian));
    }

    // English asked for: every later block is English, the status stays in the
    // window's language, and the choice outlives the window.
    void englishChosenAndRemembered() {
        {
            Window w;
            w.open(fixture::samples + QStringLiteral("/example.txt"));
            w.runToEnd();
            w.action("reportEnglishAction")->trigger();
            QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Расчет закончен"));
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
        QCOMPARE(again.label("statusLabel")->text(), QStringLiteral("Начало"));
        again.runToEnd();
        const QString text = again.memo()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("\nLabels/arcs\n")));
        QVERIFY(!text.contains(QStringLiteral("Метки-дуги")));
        again.action("reportRussianAction")->trigger();
        Window russian(Remembered::keep);
        QVERIFY(russian.action("reportRussianAction")->isChecked());
    }

    // A refused text is told in the window's language, whatever the report's.
    void refusalInTheWindowsLanguage() {
        QTemporaryDir dir;
        const QString bad = fixture::writeFile(dir, "comma.txt", "3 1 0 2 10\n0 1 10,5 2 0.9\n");
        const std::pair<korvel::Language, QString> cases[] = {
            {korvel::Language::russian,
             QStringLiteral("Строка 2, поле 3 (c — пропускная способность): «10,5» — не число.")},
            {korvel::Language::english,
             QStringLiteral("Line 2, field 3 (c — capacity): \"10,5\" is not a number.")}};
        for (const auto& [language, refusal] : cases) {
            QVERIFY(korvel::useLanguage(language));
            Window w;
            w.action("reportEnglishAction")
                ->trigger();  // the report's language is not the messages'
            w.open(bad);
            QVERIFY2(w.messages.join(QLatin1Char('\n')).contains(refusal),
                     qPrintable(w.messages.join(QLatin1Char('\n'))));
        }
        QVERIFY(korvel::useLanguage(korvel::Language::russian));
    }
};

QTEST_MAIN(ReportLanguageTest)
#include "report_language_test.moc"
