// The editor-backed text box must read and write exactly like the plain one,
// whatever the user does to the widget in between.
#include "gui/memo_text_box.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <random>

using korvel::MemoryTextBox;
using korvel::MemoTextBox;

namespace {

std::string canonical(const MemoryTextBox& box) { return box.text(); }

// What the widget shows, read back by the rule of setText.
std::vector<std::string> shownLines(const QPlainTextEdit& memo) {
    return korvel::splitLines(memo.toPlainText().toStdString());
}

}  // namespace

class MemoTextBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void randomOperationsMatchMemoryBox_data();
    void randomOperationsMatchMemoryBox();
    void emptyBoxAndOneEmptyLineDiffer();
    void typingIsReadBeforeTheNextOperation();
    void lineEndInsideALineStaysOneLine();
};

void MemoTextBoxTest::randomOperationsMatchMemoryBox_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) QTest::addRow("seed %u", seed) << seed;
}

void MemoTextBoxTest::randomOperationsMatchMemoryBox() {
    QFETCH(unsigned, seed);
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const pieces[] = {"", "a", " ", "Метки-дуги", "1.500 ", "-1", "x y", "ё"};
    const char* const texts[] = {"",      "\n",           "a",    "a\n",
                                 "a\n\n", "a\r\nb\rc\nd", "\r\n", "3 3 0 2 10\n0 1 8"};
    const char* const typed[] = {"7", "\n", "", "ab\ncd", "\r\n", "\n\n", "Ж"};
    const auto piece = [&] { return std::string(pieces[pick(8)]); };

    QPlainTextEdit memo;
    MemoTextBox box(memo);
    MemoryTextBox expected;
    for (int step = 0; step < 3000; ++step) {
        const int index = pick(expected.count() + 2) - 1;  // now and then outside the box
        const QByteArray where = QStringLiteral("step %1").arg(step).toUtf8();
        switch (pick(11)) {
            case 0:
            case 1: {
                const std::string text = piece();
                QCOMPARE(box.add(text), expected.add(text));
                break;
            }
            case 2:
            case 3: {
                const std::string text = piece();
                box.extend(index, text);
                expected.extend(index, text);
                break;
            }
            case 4: {
                const std::string text = piece();
                box.replace(index, text);
                expected.replace(index, text);
                break;
            }
            case 5:
                box.remove(index);
                expected.remove(index);
                break;
            case 6:
                if (pick(10) == 0) {
                    box.clear();
                    expected.clear();
                } else {
                    const std::string text = texts[pick(8)];
                    box.setText(text);
                    expected.setText(text);
                }
                break;
            case 7:
                QCOMPARE(box.line(index), expected.line(index));
                break;
            case 8:
            case 9:
                box.flush();
                break;
            case 10: {
                // The user edits the widget: what it shows is then the box's content.
                box.flush();
                QTextCursor cursor(memo.document());
                cursor.setPosition(pick(memo.document()->characterCount()));
                if (pick(3) == 0)
                    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                cursor.insertText(QString::fromUtf8(typed[pick(7)]));
                expected.setText(memo.toPlainText().toStdString());
                break;
            }
        }
        QVERIFY2(box.count() == expected.count(), where.constData());
        if (step % 7 == 0) {
            box.flush();
            QVERIFY2(shownLines(memo) == expected.lines(), where.constData());
            QVERIFY2(memo.toPlainText().toStdString() == canonical(expected), where.constData());
        }
    }
    for (int i = -1; i <= expected.count(); ++i) QCOMPARE(box.line(i), expected.line(i));
    box.flush();
    QVERIFY(shownLines(memo) == expected.lines());
}

void MemoTextBoxTest::emptyBoxAndOneEmptyLineDiffer() {
    QPlainTextEdit memo;
    MemoTextBox box(memo);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.add(""), 0);
    box.flush();
    QCOMPARE(memo.toPlainText(), QStringLiteral("\n"));
    QCOMPARE(memo.document()->blockCount(), 2);
    QCOMPARE(box.count(), 1);
    box.remove(0);
    box.flush();
    QVERIFY(memo.toPlainText().isEmpty());
    QCOMPARE(box.count(), 0);
}

void MemoTextBoxTest::typingIsReadBeforeTheNextOperation() {
    QPlainTextEdit memo;
    MemoTextBox box(memo);
    box.setText("3 3 0 2 10\n0 1 8 2 0.9\n");
    box.add("report");
    box.flush();

    // Type at the end of the first line, then a new line at the very end without its line end.
    QTextCursor cursor(memo.document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    memo.setTextCursor(cursor);
    QTest::keyClicks(&memo, QStringLiteral("5"));
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("typed"));

    QCOMPARE(box.count(), 4);
    QCOMPARE(box.line(0), std::string("3 3 0 2 105"));
    QCOMPARE(box.line(3), std::string("typed"));
    // A line added after an unterminated last line starts on a line of its own.
    QCOMPARE(box.add("next"), 4);
    box.flush();
    QCOMPARE(memo.toPlainText(), QStringLiteral("3 3 0 2 105\n0 1 8 2 0.9\nreport\ntyped\nnext\n"));

    // Removing lines from the end, as Repeat does, after the user's edit.
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QCOMPARE(box.count(), 5);  // the empty place after the last line end is no line
    QCOMPARE(box.line(4), std::string("next"));
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QCOMPARE(box.line(4), std::string("nex"));
    box.remove(4);
    box.remove(3);
    box.flush();
    QCOMPARE(memo.toPlainText(), QStringLiteral("3 3 0 2 105\n0 1 8 2 0.9\nreport\n"));
}

void MemoTextBoxTest::lineEndInsideALineStaysOneLine() {
    QPlainTextEdit memo;
    MemoTextBox box(memo);
    box.add("a\nb");
    box.flush();
    box.add("c");
    box.flush();
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.line(0), std::string("a\nb"));
    QCOMPARE(memo.document()->blockCount(),
             3);  // "a\u2028b", "c" and the place after the last line end
    QCOMPARE(memo.document()->findBlockByNumber(1).text(), QStringLiteral("c"));
}

QTEST_MAIN(MemoTextBoxTest)
#include "memo_text_box_test.moc"
