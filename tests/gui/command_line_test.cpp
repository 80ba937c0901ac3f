// The window's command line: help and version answer without a display, in
// the system's language, a file is optional, and what cannot be meant is refused.
#include "gui/command_line.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "gui/qt_translations.h"

using korvel::CommandLine;

// The first two tests call readCommandLine inside this process; the last starts the built program
// once for each row of its _data slot, since only a separate process can show that no display is
// needed. Qt Test finds the tests as private slots and pairs the _data slot with its test by name.
class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void readsTheArguments();
    void refusalInEachLanguage();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
};

void CommandLineTest::readsTheArguments() {
    const struct {
        std::vector<std::string> args;
        CommandLine::Action action;
        const char* file;
    } cases[] = {
        {{}, CommandLine::Action::open, ""},
        {{"net.txt"}, CommandLine::Action::open, "net.txt"},
        {{"--help"}, CommandLine::Action::help, ""},
        {{"net.txt", "-h"}, CommandLine::Action::help, ""},
        {{"-x", "--version"}, CommandLine::Action::version, ""},  // wins over what is wrong
        {{"-v"}, CommandLine::Action::version, ""},
        {{"--", "--help"}, CommandLine::Action::open, "--help"},  // a file of that name
        {{"-"}, CommandLine::Action::open, "-"},
        {{"--frobnicate"}, CommandLine::Action::refuse, ""},
        {{"a.txt", "b.txt"}, CommandLine::Action::refuse, ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = korvel::readCommandLine(c.args);
        // Compared as integers, which QCOMPARE can print when they differ.
        QCOMPARE(static_cast<int>(line.action), static_cast<int>(c.action));
        // The file stays empty unless the action is open, even where a name was given, as in
        // "net.txt" with "-h".
        QCOMPARE(line.file, std::string(c.file));
        // A problem text is there exactly when the action is refuse.
        QCOMPARE(line.problem.empty(), c.action != CommandLine::Action::refuse);
    }
}

void CommandLineTest::refusalInEachLanguage() {
    // The language has to be set before the call, because the result already holds the finished
    // text, quotation marks included. Russian stays set in this process afterwards.
    QVERIFY(korvel::useLanguage(korvel::Language::english));
    QCOMPARE(korvel::readCommandLine({"--frobnicate"}).problem,
             std::string("unknown option “--frobnicate”"));
    QVERIFY(korvel::useLanguage(korvel::Language::russian));
    QCOMPARE(korvel::readCommandLine({"--frobnicate"}).problem,
             std::string("неизвестный параметр «--frobnicate»"));
}

void CommandLineTest::helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("locale");  // LANG; LC_ALL and LANGUAGE unset
    QTest::addColumn<QString>("expected");
    // C.UTF-8 names no language, and the help is then expected in Russian.
    QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("C.UTF-8")
                            << QStringLiteral("Использование: korvel [--help | --version] [FILE]");
    QTest::newRow("-h ru") << QStringLiteral("-h") << QStringLiteral("ru_RU.UTF-8")
                           << QStringLiteral("показать эту справку и выйти");
    QTest::newRow("--help en") << QStringLiteral("--help") << QStringLiteral("en_US.UTF-8")
                               << QStringLiteral("Usage: korvel [--help | --version] [FILE]");
    QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("en_US.UTF-8")
                               << QStringLiteral("korvel ") + QStringLiteral(KORVEL_VERSION);
}

void CommandLineTest::helpAndVersionNeedNoDisplay() {
    QFETCH(QString, option);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without the first three a program that opened a window would find no display to use. The
    // other three would take precedence over LANG, which carries the row's locale.
    for (const char* name :
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    // No language chosen in an earlier window: the locale decides.
    const QTemporaryDir config;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess korvel;
    korvel.setProcessEnvironment(environment);
    korvel.start(QStringLiteral(KORVEL_WINDOW_PROGRAM), {option});
    // False after 30 seconds, and also when the program could not be started.
    QVERIFY(korvel.waitForFinished(30000));
    const QString out = QString::fromUtf8(korvel.readAllStandardOutput());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(korvel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(korvel.exitCode(), 0);
    // The row gives only a part of the output, so the whole of it is printed on failure.
    QVERIFY2(out.contains(expected), qPrintable(out));
    // Even a warning from Qt on standard error fails the test.
    QVERIFY(korvel.readAllStandardError().isEmpty());
}

// Supplies main, which creates the application object and runs the slots. The moc file is included
// below because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
