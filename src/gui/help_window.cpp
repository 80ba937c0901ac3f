/*
 * Shows the help page in a text browser that fills the dialog. The file is chosen once, in the
 * constructor, and if it does not exist the browser names the path it looked for.
 */
#include "gui/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/install_paths.h"
#include "gui/qt_translations.h"

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Справка Korvel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Web links go to the system's browser, while links within the page stay here.
    browser_->setOpenExternalLinks(true);
    browser_->document()->setDocumentMargin(12);
    layout->addWidget(browser_);
    const QString file = helpFile();
    if (QFileInfo::exists(file))
        browser_->setSource(QUrl::fromLocalFile(file));
    else
        browser_->setPlainText(tr("Файл справки не найден: %1").arg(file));
    resize(760, 820);
}

QString HelpWindow::helpFile() {
    // The page in the window's language, the Russian one where there is no other.
    const QString folder = korvel::helpDirectory();
    const QString own =
        folder +
        QStringLiteral("/help.%1.html").arg(korvel::languageCode(korvel::currentLanguage()));
    // The Russian path is returned without a check of its own; the constructor makes that check.
    return QFileInfo::exists(own) ? own : folder + QStringLiteral("/help.ru.html");
}
