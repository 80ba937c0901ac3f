// The help page (F1): the network text, the commands and keys, the report's
// blocks with their rows and columns named, the check and the verdict, from an
// HTML file that ships with the program.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

class HelpWindow final : public QDialog {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The help file in the window's language.
    static QString helpFile();
    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_ = nullptr;
};
