// The window's handout: "Экспорт в PDF…" writes the pages korvel-cli --handout
// writes for the same network and order, and the print preview paints those
// pages on the printer, one sheet each.
#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>

#include "gui/handout_print.h"
#include "window_fixture.h"

namespace {

using fixture::child;
using fixture::samples;

// Each page's text, as a reader of the PDF gets it.
QStringList pageTexts(const QString& path) {
    // A file that does not load gives the single entry "unreadable" and not an empty list. It
    // holds no sample name, so the export test still stops at its check of the first page.
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None) return {QStringLiteral("unreadable")};
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages << document.getAllText(page).text();
    return pages;
}

// Exports through the window with the dialog replaced by a callback, runs the command line tool on
// the same sample, and compares the two PDFs by their pages' text, not their bytes.
class HandoutTest : public QObject {
    Q_OBJECT
  private slots:
    // A skip here skips every test of the class. The shell's "command -v" exits with a nonzero
    // code when the program is not on the path.
    void initTestCase() {
        if (QProcess::execute(
                QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("command -v weasyprint >/dev/null")}) != 0)
            QSKIP("weasyprint is missing");
    }

    void exportWritesTheTerminalsPages_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("marked");
        QTest::newRow("key, A4") << "example.txt"
                                 << "key"
                                 << "a4"
                                 << "3";
        QTest::newRow("exercise, Letter") << "cycle.txt"
                                          << "exercise"
                                          << "letter"
                                          << "";
        // The space in "1, 2" is deliberate input: the window gets it as typed, the command line
        // gets "1,2".
        QTest::newRow("key, a cycle") << "cycle.txt"
                                      << "key"
                                      << "a4"
                                      << "1, 2";
    }
    void exportWritesTheTerminalsPages() {
        QFETCH(QString, sample);
        QFETCH(QString, kind);
        QFETCH(QString, paper);
        QFETCH(QString, marked);
        QTemporaryDir dir;
        fixture::Window w;
        w.open(samples + u'/' + sample);
        // The box's report after a run is no part of the network the handout reads.
        w.runToEnd();
        // Makes sure the run did leave its report in the box; without it the comparison below
        // would prove nothing about ignoring the report.
        QVERIFY(w.memo()->toPlainText().contains(QStringLiteral("Итог:  ")));
        auto* print = w.form.findChild<HandoutPrint*>(QStringLiteral("handoutPrint"));
        QVERIFY(print != nullptr);
        QString suggestedTitle;
        // Starts from the suggested choice and replaces only kind, paper and marked passes, so the
        // title and whatever else was suggested go into the PDF as they are.
        print->ask = [&](QWidget*, const HandoutChoice& suggested) {
            suggestedTitle = suggested.title;
            HandoutChoice choice = suggested;
            choice.kind = kind == u"key" ? korvel::HandoutKind::key : korvel::HandoutKind::exercise;
            choice.paper = paper == u"a4" ? korvel::Paper::a4 : korvel::Paper::letter;
            choice.markedPasses = marked;
            return std::optional(choice);
        };
        w.saveAs = dir.filePath(QStringLiteral("window.pdf"));
        w.action("exportPdfAction")->trigger();
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(u'\n')));
        // The title is the file's name without its directory, such as "example.txt".
        QCOMPARE(suggestedTitle, sample);

        const QString terminal = dir.filePath(QStringLiteral("terminal.pdf"));
        QProcess cli;
        // The tool inherits the whole environment, with only LC_ALL replaced, and the test's own
        // process keeps its locale.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        cli.setProcessEnvironment(env);
        QStringList args{QStringLiteral("--handout"),      terminal,
                         QStringLiteral("--handout-kind"), kind,
                         QStringLiteral("--paper"),        paper};
        // With no passes marked the option is left out altogether, not passed with an empty value.
        if (!marked.isEmpty())
            args << QStringLiteral("--mark-passes") << QString(marked).remove(u' ');
        // KORVEL_CLI has to expand to a string literal, since QStringLiteral takes nothing else.
        // The network's path goes last, after the options.
        cli.start(QStringLiteral(KORVEL_CLI), args << samples + u'/' + sample);
        // Allows a minute, twice Qt's default wait; the exit code means something only once the
        // process has ended.
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);

        const QStringList pages = pageTexts(w.saveAs);
        QVERIFY(!pages.isEmpty());
        QCOMPARE(pages, pageTexts(terminal));
        QVERIFY(pages.first().contains(sample));

        // The preview's pages are the document's, painted a sheet each.
        QPrinter printer(QPrinter::HighResolution);
        // Printing to a PDF file needs no real printer and lets the sheets be counted and measured
        // afterwards.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        QCOMPARE(HandoutPrint::paintPdf(w.saveAs, printer), pages.size());
        QPdfDocument printed;
        QCOMPARE(printed.load(printer.outputFileName()), QPdfDocument::Error::None);
        QCOMPARE(printed.pageCount(), pages.size());
        // A4 is about 595.28 by 841.89 points, which toSize rounds to 595 by 842; Letter is 8.5 by
        // 11 inches, at 72 points each 612 by 792. The test sets no page size on the printer, so
        // paintPdf has to take it from the document.
        QCOMPARE(printed.pagePointSize(0).toSize(),
                 paper == u"a4" ? QSize(595, 842) : QSize(612, 792));
    }

    void printAndExportAreInTheFileMenuAndARefusedTextIsSaid() {
        QTemporaryDir dir;
        fixture::Window w;
        QCOMPARE(w.action("printAction")->shortcut(), QKeySequence(QKeySequence::Print));
        const auto* file = child<QMenu>(w.form, "fileMenu");
        QVERIFY(file->actions().contains(w.action("printAction")));
        QVERIFY(file->actions().contains(w.action("exportPdfAction")));

        // The x stands among numbers, so the text is refused as a network: one message, and no
        // file even though a path to save to is ready.
        w.memo()->setPlainText(QStringLiteral("3 3 0 x 10\n"));
        auto* print = w.form.findChild<HandoutPrint*>(QStringLiteral("handoutPrint"));
        print->ask = [](QWidget*, const HandoutChoice& suggested) {
            return std::optional(suggested);
        };
        w.saveAs = dir.filePath(QStringLiteral("refused.pdf"));
        w.action("exportPdfAction")->trigger();
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(!QFile::exists(w.saveAs));
        // Cancel in the dialog asks for no file at all.
        print->ask = [](QWidget*, const HandoutChoice&) { return std::optional<HandoutChoice>(); };
        // Forgets what the first export recorded, so that an empty list afterwards speaks for the
        // cancelled one alone.
        w.saveStarts.clear();
        w.action("exportPdfAction")->trigger();
        QVERIFY(w.saveStarts.isEmpty());
    }
};

}  // namespace

QTEST_MAIN(HandoutTest)
#include "handout_test.moc"
