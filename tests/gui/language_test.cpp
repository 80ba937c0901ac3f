// The window in Russian and in English: the language a locale gets, the menus,
// the buttons, a refusal, the picture's words and Qt's own buttons in each, and
// the menu choice remembered for the next start.
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "gui/language_menu.h"
#include "gui/qt_translations.h"
#include "gui/status_line.h"
#include "gui/window_settings.h"
#include "picture/words.h"
#include "window_fixture.h"

using namespace fixture;
using korvel::Language;

namespace {

// Titles come in menu bar order, so comparing the list with the expected one checks the order and
// the number of menus as well as the wording.
QStringList menuTitles(Window& w) {
    QStringList titles;
    for (QAction* menu : w.form.menuBar()->actions()) titles << menu->text();
    return titles;
}

// The menu is looked up by its object name, which stays "fileMenu" in both languages, so one call
// serves each row of the table. Separators are left out, and the expected lists hold only entries
// with words.
QStringList actionTexts(Window& w, const char* menu) {
    QStringList texts;
    for (QAction* a : child<QMenu>(w.form, menu)->actions())
        if (!a->isSeparator()) texts << a->text();
    return texts;
}

// What the window shows in one language.
struct Words {
    Language language;
    QStringList menus;
    QStringList fileMenu;
    QStringList buttons;  // clear, continue, repeat, check, back
    QString refusal;      // Continue before a network is read
    QString status;       // after a network is read
    QString legend;       // the picture's legend's title
    QString cancel;       // Qt's own button
};

// The expected words are written out here instead of being asked of the translator, so a missing
// or changed translation fails the comparison. Rows are filled by position: a field moved or added
// in Words has to be moved or added in both rows.
const Words words[] = {
    {Language::russian,
     {QStringLiteral("Файл"), QStringLiteral("Вычисления"), QStringLiteral("Вид"),
      QStringLiteral("Настройки"), QStringLiteral("Справка")},
     {QStringLiteral("Новая сеть"), QStringLiteral("Новое упражнение…"), QStringLiteral("Открыть"),
      QStringLiteral("Недавние файлы"), QStringLiteral("Сохранить"),
      QStringLiteral("Сохранить как…"), QStringLiteral("Сохранить рисунок в PNG…"),
      QStringLiteral("Сохранить рисунок в SVG…"), QStringLiteral("Сохранить таблицу как CSV"),
      QStringLiteral("Копировать ссылку"), QStringLiteral("Печать…"),
      QStringLiteral("Экспорт в PDF…"), QStringLiteral("Выход")},
     {QStringLiteral("Очистить"), QStringLiteral("Продолжить"), QStringLiteral("Повторить"),
      QStringLiteral("Пров-ка опт"), QStringLiteral("Назад")},
     QStringLiteral("Сеть не прочитана: нажмите «Повторить» (F5), чтобы прочитать текст"),
     QStringLiteral("Начало"),
     QStringLiteral("Легенда"),
     QStringLiteral("Отмена")},
    {Language::english,
     {QStringLiteral("File"), QStringLiteral("Computation"), QStringLiteral("View"),
      QStringLiteral("Settings"), QStringLiteral("Help")},
     {QStringLiteral("New network"), QStringLiteral("New exercise…"), QStringLiteral("Open"),
      QStringLiteral("Recent files"), QStringLiteral("Save"), QStringLiteral("Save As…"),
      QStringLiteral("Save the picture as PNG…"), QStringLiteral("Save the picture as SVG…"),
      QStringLiteral("Save the table as CSV"), QStringLiteral("Copy link"),
      QStringLiteral("Print…"), QStringLiteral("Export to PDF…"), QStringLiteral("Exit")},
     {QStringLiteral("Clear"), QStringLiteral("Continue"), QStringLiteral("Repeat"),
      QStringLiteral("Check"), QStringLiteral("Back")},
     QStringLiteral("No network has been read: press “Repeat” (F5) to read the text"),
     QStringLiteral("Start"),
     QStringLiteral("Legend"),
     QStringLiteral("Cancel")},
};

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each test function, also after one that returned early on a failed
    // check, so a test that ended in English does not pass it on to the next one.
    void cleanup() { korvel::useLanguage(Language::russian); }
    void localeChoosesLanguage();
    void windowSpeaksEachLanguage();
    void choiceIsRememberedForNextStart();
};

// The locale's language decides, not its territory: ru_UA gives Russian while uk_UA gives English.
// The "C" locale, which names no language, counts as Russian, and de_DE stands for the others that
// fall to English.
void LanguageTest::localeChoosesLanguage() {
    const struct {
        const char* locale;
        Language language;
    } cases[] = {
        {"ru_RU", Language::russian}, {"ru_UA", Language::russian}, {"C", Language::russian},
        {"en_US", Language::english}, {"en_GB", Language::english}, {"de_DE", Language::english},
        {"uk_UA", Language::english},
    };
    for (const auto& c : cases)
        QVERIFY2(korvel::languageOfLocale(QLocale(QString::fromLatin1(c.locale))) == c.language,
                 c.locale);
}

void LanguageTest::windowSpeaksEachLanguage() {
    for (const Words& expected : words) {
        // The language goes in before the window is built, because a window already open keeps the
        // words it was made with; hence also a new window for each row.
        QVERIFY(korvel::useLanguage(expected.language));
        Window w;
        QCOMPARE(menuTitles(w), expected.menus);
        QCOMPARE(actionTexts(w, "fileMenu"), expected.fileMenu);
        // The names below follow the order of Words::buttons, since the lists are compared
        // position by position.
        QStringList buttons;
        for (const char* name :
             {"clearButton", "continueButton", "repeatButton", "checkButton", "backButton"})
            buttons << w.button(name)->text();
        QCOMPARE(buttons, expected.buttons);
        // The language menu's own words are the same in both.
        QCOMPARE(child<QMenu>(w.form, "languageMenu")->title(), QStringLiteral("Язык / Language"));

        // Pressed before a file is opened, so Continue has no network to compute and must refuse.
        // After the open below, the same press would not meet this refusal.
        w.press();
        QCOMPARE(child<StatusLine>(w.form, "statusMessage")->text(), expected.refusal);
        w.open(samples + QStringLiteral("/example.txt"));
        QCOMPARE(w.label("statusLabel")->text(), expected.status);
        // The Russian word is the key: Russian gives it back unchanged, English turns it into
        // "Legend".
        QCOMPARE(QString::fromStdString(korvel::picture::translate("Picture", "Легенда")),
                 expected.legend);

        // The box is never shown; it is built only because Qt supplies the text of its standard
        // button, which shows whether Qt's own words follow the language too.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Korvel"), QStringLiteral("?"),
                        QMessageBox::Cancel);
        // A style may put a mnemonic mark in the text, so "&Cancel" is compared as "Cancel".
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), expected.cancel);
    }
}

// Two windows, one after the other, stand for two starts of the program; the inner scopes destroy
// each before the remembered language is read.
void LanguageTest::choiceIsRememberedForNextStart() {
    {
        Window w;  // a new user: nothing chosen, the language installed (Russian) ticked
        QVERIFY(!korvel::loadRememberedWindow().language.has_value());
        QVERIFY(w.action("russianAction")->isChecked());
        w.action("englishAction")->trigger();
        QVERIFY(w.action("englishAction")->isChecked());
        // The window stays Russian until the next start, and says so in both languages.
        QCOMPARE(w.button("continueButton")->text(), QStringLiteral("Продолжить"));
        QCOMPARE(child<StatusLine>(w.form, "statusMessage")->text(),
                 LanguageMenu::takesEffectNote());
        w.form.close();
    }
    // The choice is already stored as English although Russian is still installed; the next line
    // installs it, as a start would.
    QCOMPARE(korvel::startingLanguage(), Language::english);
    QVERIFY(korvel::useLanguage(korvel::startingLanguage()));
    {
        // Keeps what the first window remembered, where the default began with no language chosen.
        Window w(Remembered::keep);
        QCOMPARE(w.button("continueButton")->text(), QStringLiteral("Continue"));
        QVERIFY(w.action("englishAction")->isChecked());
        // Going back to Russian checks that a later choice replaces a stored one, not only that a
        // first choice is stored.
        w.action("russianAction")->trigger();
        w.form.close();
    }
    QCOMPARE(korvel::startingLanguage(), Language::russian);
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
