// Practice in the window: the panel's typed answers graded as korvel-cli
// grades them, the pass held back after mistakes, and the score in the report.
#include "app/practice.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "gui/network_view.h"
#include "gui/practice_panel.h"
#include "window_fixture.h"

namespace {

using fixture::samples;

struct Window : fixture::Window {
    Window() { form.resize(1400, 800); }
    PracticePanel* panel() { return form.practicePanel(); }
    void type(const std::string& key, const QString& text) {
        QWidget* field = panel()->field(key);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->setText(text);
            return;
        }
        auto* choice = qobject_cast<QComboBox*>(field);
        QVERIFY(choice != nullptr);
        const int index = choice->findData(text);
        QVERIFY2(index >= 0, qPrintable(text));
        choice->setCurrentIndex(index);
    }
    QString result(const std::string& key) {
        return child<QLabel>(form, ("practice_" + key + "_result").c_str())->text();
    }
    // Types the coming pass's own parts, as a student who got them all.
    void answerRight() {
        const auto coming = korvel::comingPass(form.program());
        QVERIFY(coming.has_value());
        for (const std::string& key : korvel::askedParts(*coming)) {
            for (const korvel::PassPart& part : coming->parts) {
                if (part.key != key) continue;
                QStringList items;
                if (part.value.type == korvel::PartValue::Type::word)
                    items << QString::fromStdString(part.value.word);
                for (double x : part.value.numbers) {
                    char text[64];
                    items << QString::fromLatin1(
                        text, static_cast<int>(std::to_chars(text, text + 64, x).ptr - text));
                }
                type(key, items.join(u' '));
            }
        }
    }
    template <typename T>
    static T* child(QObject& parent, const char* name) {
        return fixture::child<T>(parent, name);
    }
};

// korvel-cli --practice on the answers the panel graded, its line for the pass.
std::string cliGrade(const std::vector<korvel::PartAnswer>& answers, int iteration) {
    std::string line = "{\"iteration\":" + std::to_string(iteration);
    const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    for (const korvel::PartAnswer& answer : answers) {
        line += ",\"" + answer.key + "\":";
        if (!answer.list) {
            line += quoted(answer.items.empty() ? "" : answer.items.front());
            continue;
        }
        line += "[";
        for (std::size_t i = 0; i < answer.items.size(); ++i)
            line += (i > 0 ? "," : "") + quoted(answer.items[i]);
        line += "]";
    }
    line += "}\n";
    const std::string base = QDir::tempPath().toStdString() + "/korvel_practice_" +
                             std::to_string(QCoreApplication::applicationPid());
    std::ofstream(base + ".jsonl") << line;
    const std::string command = std::string(KORVEL_CLI) + " --practice " + base + ".jsonl " +
                                (samples + QStringLiteral("/example.txt")).toStdString() + " >" +
                                base + ".out 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "korvel-cli failed";
    std::ifstream in(base + ".out");
    std::string first;
    std::getline(in, first);
    std::remove((base + ".jsonl").c_str());
    std::remove((base + ".out").c_str());
    return first;
}

std::string rightKeys(const korvel::PassGrade& grade) {
    std::string keys;
    for (const korvel::PartGrade& part : grade.parts)
        if (part.right) keys += (keys.empty() ? "\"" : ",\"") + part.key + "\"";
    return "\"right\":[" + keys + "]";
}

class PracticeTest : public QObject {
    Q_OBJECT

  private slots:
    void switchIsBesideTheModeAndOnCtrl3() {
        Window w;
        QAction* practice = w.action("practiceAction");
        QCOMPARE(practice->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_3));
        auto* check = w.find<QCheckBox>("practiceCheck");
        QCOMPARE(check->parent(), w.find<QGroupBox>("modeGroup"));
        check->click();
        QVERIFY(practice->isChecked());
        QVERIFY(w.panel()->isVisible());
        // An arc clicked on the picture goes into the arc field last entered.
        w.open(samples + QStringLiteral("/example.txt"));
        w.press();
        w.press();  // pass 1 tried twice: the next is a potentials pass
        QLineEdit* thetaArc = qobject_cast<QLineEdit*>(w.panel()->field("thetaArc"));
        emit w.form.findChild<NetworkView*>()->arcChosen(3);
        QCOMPARE(thetaArc->text(), QStringLiteral("3"));
        w.press();
        w.press();
        auto* path = qobject_cast<QLineEdit*>(w.panel()->field("pathArcs"));
        path->setFocus();
        QApplication::processEvents();
        for (int arc : {2, 1}) emit w.form.findChild<NetworkView*>()->arcChosen(arc);
        QCOMPARE(path->text(), QStringLiteral("2 1"));
        // A run to the end is not practice: choosing it turns practice off.
        w.setMode(korvel::RunMode::toEnd);
        QVERIFY(!practice->isChecked());
        QVERIFY(!w.panel()->isVisible());
    }

    // Pass 5 of the sample, typed as a student writes: a fraction, a product,
    // a comma; one arc wrong. The window's grade is korvel-cli's.
    void typedAnswerIsGradedAsKorvelCliGradesIt() {
        Window w;
        w.open(samples + QStringLiteral("/example.txt"));
        w.action("practiceAction")->trigger();
        for (int pass = 1; pass < 5; ++pass) {
            w.answerRight();
            w.press();
            QCOMPARE(w.form.program().iteration(), pass);
        }
        w.type("kind", QStringLiteral("path"));
        w.type("labelArcs", QStringLiteral("-1 1 2"));
        w.type("pathArcs", QStringLiteral("2 1"));
        w.type("amount", QStringLiteral("20/3"));
        w.type("limitArc", QStringLiteral("1"));
        w.type("inputFlow", QStringLiteral("6,667"));
        w.type("outputFlow", QStringLiteral("20/3*0.9*0.8"));
        const std::vector<korvel::PartAnswer> typed = w.panel()->answers();
        w.press();
        // Held back with a hint; the score counts this first try.
        QCOMPARE(w.form.program().iteration(), 4);
        const auto& grade = w.panel()->lastGrade();
        QVERIFY(grade.has_value());
        const std::string cli = cliGrade(typed, 5);
        QVERIFY2(cli.find(rightKeys(*grade)) != std::string::npos, cli.c_str());
        QVERIFY2(cli.find("\"wrong\":{\"limitArc\":2}") != std::string::npos, cli.c_str());
        QVERIFY(w.result("amount").contains(QStringLiteral("дробь")));
        QVERIFY(w.result("outputFlow").contains(QStringLiteral("произведение")));
        QVERIFY(w.result("limitArc").startsWith(QStringLiteral("неверно: ")));
        QVERIFY(!w.result("limitArc").contains(QStringLiteral("ответ")));
        // "Показать" gives the answer; Continue then runs the pass.
        w.button("practiceShowButton")->click();
        QVERIFY(w.result("limitArc").endsWith(QStringLiteral("ответ: 2")));
        w.press();
        QCOMPARE(w.form.program().iteration(), 5);
        QCOMPARE(w.panel()->record().partsRight(), w.panel()->record().parts() - 1);
    }

    // A teacher's note line in the network text asks some parts at some passes.
    void noteLineChoosesWhatIsAsked() {
        Window w;
        QTemporaryDir dir;
        w.open(fixture::writeFile(dir, "asked.txt",
                                  "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n# practice: kind @ 2\n"));
        w.action("practiceAction")->trigger();
        QVERIFY(w.child<QLabel>(w.form, "practiceTitle")
                    ->text()
                    .contains(QStringLiteral("не спрашивается")));
        w.press();  // not asked: runs ungraded
        QCOMPARE(w.form.program().iteration(), 1);
        QVERIFY(w.panel()->record().empty());
        QVERIFY(w.panel()->field("kind")->isVisible());
        QVERIFY(!w.panel()->field("theta")->isVisible());
        w.type("kind", QStringLiteral("end"));
        w.press();
        QCOMPARE(w.form.program().iteration(), 1);
        QCOMPARE(w.panel()->lastGrade()->parts.size(), std::size_t{1});
    }

    // Every pass answered to the end: the score stands in the report, and
    // Back takes the pass back but not the record.
    void scoreGoesIntoTheReportAndBackKeepsTheRecord() {
        Window w;
        w.open(samples + QStringLiteral("/example.txt"));
        w.action("practiceAction")->trigger();
        w.type("kind", QStringLiteral("path"));  // pass 1 is a labelling: wrong
        w.press();
        w.press();  // tried twice: the pass runs
        QCOMPARE(w.form.program().iteration(), 1);
        while (w.form.program().computing()) {
            w.answerRight();
            w.press();
        }
        const korvel::PracticeRecord& record = w.panel()->record();
        QCOMPARE(record.passes(), 10);
        QCOMPARE(record.passesRight(), 9);
        const std::vector<std::string> lines = w.lines();
        QCOMPARE(QString::fromStdString(lines.back()), QString::fromStdString(record.scoreLine()));
        QVERIFY(lines.back().starts_with("Самостоятельно: 9 из 10 проходов"));
        w.button("backButton")->click();
        QCOMPARE(record.passes(), 10);
        QVERIFY(w.lines().back() != lines.back());
    }
};

}  // namespace

QTEST_MAIN(PracticeTest)
#include "practice_test.moc"
