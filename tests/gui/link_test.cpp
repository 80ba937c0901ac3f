// "Копировать ссылку": the clipboard gets the link the core makes of the box's
// network with the window's settings, to the page chosen in the settings menu.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "app/network_link.h"
#include "gui/network_link_actions.h"
#include "gui/status_line.h"
#include "window_fixture.h"

using fixture::Window;

class LinkTest : public QObject {
    Q_OBJECT

  private slots:
    // Three passes in the step mode, precise, an English report: the link says
    // so and carries the file's text without the report the window appended.
    void copiesTheLinkOfTheRunOnView() {
        Window w;
        w.action("doublePrecisionAction")->setChecked(true);
        w.action("reportEnglishAction")->trigger();
        const QString file = fixture::samples + QStringLiteral("/example.txt");
        w.open(file);
        for (int i = 0; i < 3; ++i) w.press();
        QCOMPARE(w.form.program().iteration(), 3);
        QGuiApplication::clipboard()->clear();
        w.action("copyLinkAction")->trigger();
        const std::string link = QGuiApplication::clipboard()->text().toStdString();
        QCOMPARE(QString::fromStdString(link.substr(0, link.find('#'))),
                 korvel::gui::pageAddress());
        QVERIFY(
            korvel::gui::pageAddress().endsWith(QStringLiteral("/share/korvel/web/korvel.html")));
        const korvel::OpenedLink opened = korvel::readLink(link);
        QVERIFY2(opened.ok, opened.message.c_str());
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(opened.text, korvel::linkedText(in.readAll().toStdString()));
        QCOMPARE(opened.settings.precision, korvel::Precision::precise);
        QCOMPARE(opened.settings.mode, korvel::RunMode::step);
        QCOMPARE(opened.settings.reportLanguage, korvel::Language::english);
        QCOMPARE(opened.settings.pass, 3);
        QCOMPARE(w.find<StatusLine>("statusMessage")->text(),
                 QStringLiteral("Ссылка на сеть скопирована в буфер обмена"));
    }

    // Another page chosen is the link's; an empty address is the installed page again.
    void namesThePageChosen() {
        Window w;
        const QString installed = korvel::gui::pageAddress();
        w.open(fixture::samples + QStringLiteral("/series.txt"));
        w.runToEnd();
        korvel::gui::setPageAddress(QStringLiteral(" https://example.org/korvel/ "));
        w.action("copyLinkAction")->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(
            QStringLiteral("https://example.org/korvel/#v=1&")));
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(
            QStringLiteral("&mode=toEnd&lang=ru&pass=5")));
        korvel::gui::setPageAddress(QString());
        QCOMPARE(korvel::gui::pageAddress(), installed);
    }

    // An empty box has no network to carry: the clipboard stays as it was.
    void anEmptyBoxGivesNoLink() {
        Window w;
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        w.action("copyLinkAction")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(w.find<StatusLine>("statusMessage")->text(),
                 QStringLiteral("В поле нет сети: ссылке нечего нести"));
    }
};

QTEST_MAIN(LinkTest)
#include "link_test.moc"
