#include "gui/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/install_paths.h"

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Справка Korvel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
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
    // The file's name is a text of the window: a translation names its own page.
    return korvel::helpDirectory() + u'/' + tr("help.ru.html");
}
