// The results table saved as CSV whatever is showing and whatever the
// locale, and the picture that stays still while the network is drawn on it.
// Run under a real X server as well as offscreen, with a Russian locale, whose
// decimal mark is a comma.
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gui/results_table.h"
#include "window_fixture.h"

using fixture::Window;

namespace {

// A CSV line split into its fields, quotes undone.
QStringList csvFields(const QString& line) {
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.back() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << QString();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace

class DrawingAndCsvTest : public QObject {
    Q_OBJECT

  private slots:
    void csvHoldsTheWholePassWithPoints();
};

void DrawingAndCsvTest::csvHoldsTheWholePassWithPoints() {
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QTemporaryDir dir;
    Window w;
    w.open(fixture::samples + QStringLiteral("/example.txt"));
    w.runToEnd();
    auto* table = w.form.findChild<ResultsTable*>();
    auto* tabs = w.find<QTabWidget>("pictureTabs");
    QVERIFY(tabs->currentWidget() != table);
    w.saveAs = dir.filePath(QStringLiteral("table.csv"));
    w.action("saveTableCsvAction")->trigger();
    QVERIFY(!table->isVisible());  // saving did not need the table shown
    QFile file(w.saveAs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList blocks = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n\n"));
    QCOMPARE(blocks.size(), 2);
    const QStringList arcs = blocks[0].split(u'\n', Qt::SkipEmptyParts);
    const QStringList nodes = blocks[1].split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(csvFields(arcs[0]), ResultsTable::arcHeaders());
    QCOMPARE(csvFields(nodes[0]), ResultsTable::nodeHeaders());
    // Every arc and every node, each its whole row: the table's cells as it shows them
    // under the locale, with the point for the comma, and no field split apart.
    QCOMPARE(arcs.size(), 1 + 3);
    QCOMPARE(nodes.size(), 1 + 3);
    for (int j = 1; j <= 3; ++j) {
        QStringList shown = table->arcRow(j);
        QVERIFY(shown.join(QString()).contains(u','));  // the table itself speaks Russian
        shown.replaceInStrings(QStringLiteral(","), QStringLiteral("."));
        QCOMPARE(csvFields(arcs[j]), shown);
    }
    for (int v = 0; v < 3; ++v) {
        const QStringList fields = csvFields(nodes[v + 1]);
        QCOMPARE(fields.size(), ResultsTable::nodeHeaders().size());
        QVERIFY(fields[0].startsWith(QString::number(v)));
        QVERIFY2(!nodes[v + 1].contains(u'"'), qPrintable(nodes[v + 1]));
        QVERIFY(fields[1].contains(u'.'));  // the potential, a fraction
    }
}

int main(int argc, char** argv) {
    // The user's locale writes a comma in numbers; a CSV never does.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QApplication app(argc, argv);
    DrawingAndCsvTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "drawing_and_csv_test.moc"
