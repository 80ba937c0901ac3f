/*
 * Turns the text in the box and the state of the run into a link, and gives the window two
 * actions: one copies that link, the other changes the page it opens. The link is built anew at
 * every trigger from the program, the box and the stored address, so a changed address takes
 * effect at the next copy. The address lives in the user settings under one key, and the installed
 * page is worked out only when nothing is stored there.
 */
#include "gui/network_link_actions.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QSettings>
#include <QWidget>

#include "app/network_link.h"
#include "app/program.h"
#include "gui/window_settings.h"

namespace korvel::gui {

namespace {

const QString key = QStringLiteral("links/pageAddress");

QString installedPage() {
    return QString::fromStdString(
        installedPageAddress(QCoreApplication::applicationDirPath().toStdString()));
}

}  // namespace

QString pageAddress() {
    const QString chosen = userSettings().value(key).toString().trimmed();
    return chosen.isEmpty() ? installedPage() : chosen;
}

void setPageAddress(const QString& address) {
    // The entry is removed rather than filled with the installed path, so the fallback is computed
    // from wherever the program then runs.
    if (address.trimmed().isEmpty())
        userSettings().remove(key);
    else
        userSettings().setValue(key, address.trimmed());
}

QString networkLinkOf(const Program& program, const TextBox& box, RunMode mode) {
    const std::string text = typedTextOf(program, box);
    // A box holding only blanks, such as " \n", counts as empty; the copy action reads the empty
    // result as nothing to copy.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return {};
    LinkSettings link;
    // With no network in the program there is no run to take the precision from, so the requested
    // one goes into the link.
    link.precision = program.hasNetwork() ? program.precision() : program.requestedPrecision();
    link.mode = mode;
    link.reportLanguage = program.reportLanguage();
    link.pass = program.iteration();
    return QString::fromStdString(networkLink(pageAddress().toStdString(), text, link));
}

QAction* makeCopyLinkAction(QWidget* parent, const Program& program, const TextBox& box,
                            const std::function<RunMode()>& mode,
                            const std::function<void(const QString&)>& said) {
    auto* action =
        new QAction(QCoreApplication::translate("NetworkLink", "Копировать ссылку"), parent);
    action->setObjectName(QStringLiteral("copyLinkAction"));
    action->setToolTip(QCoreApplication::translate(
        "NetworkLink",
        "Скопировать ссылку на эту сеть: страница откроет ее с теми же настройками"));
    // The program and the box are captured by reference and must outlive the action; `mode` and
    // `said` are copied, and `mode` is asked at each trigger.
    QObject::connect(action, &QAction::triggered, action, [&program, &box, mode, said] {
        const QString link = networkLinkOf(program, box, mode());
        // Returning here leaves the clipboard's earlier contents alone.
        if (link.isEmpty()) {
            said(
                QCoreApplication::translate("NetworkLink", "В поле нет сети: ссылке нечего нести"));
            return;
        }
        QGuiApplication::clipboard()->setText(link);
        said(QCoreApplication::translate("NetworkLink",
                                         "Ссылка на сеть скопирована в буфер обмена"));
    });
    return action;
}

QAction* makePageAddressAction(QWidget* parent) {
    auto* action = new QAction(
        QCoreApplication::translate("NetworkLink", "Адрес страницы для ссылок…"), parent);
    action->setObjectName(QStringLiteral("pageAddressAction"));
    QObject::connect(action, &QAction::triggered, parent, [parent] {
        bool ok = false;
        const QString address = QInputDialog::getText(
            parent, QCoreApplication::translate("NetworkLink", "Адрес страницы для ссылок"),
            QCoreApplication::translate(
                "NetworkLink",
                "Страница Korvel, которую открывает ссылка (пусто — установленная рядом с "
                "программой):"),
            QLineEdit::Normal, pageAddress(), &ok);
        // A cancelled dialog also returns an empty string, so without `ok` cancelling would erase
        // the chosen address.
        if (ok) setPageAddress(address);
    });
    return action;
}

}  // namespace korvel::gui
