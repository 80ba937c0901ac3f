// The window's handout of a run: Ctrl+P shows it in a print preview, and
// "Экспорт в PDF…" writes it. Both are the core's handout document turned into
// PDF pages, as korvel-cli --handout writes them; the preview and the printer
// get those pages painted at the printer's resolution.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/handout.h"

class QAction;
class QPrinter;
class QWidget;

namespace korvel {
class Program;
}

// What the small dialog asks: the kind, the title, the paper and the passes drawn.
struct HandoutChoice {
    korvel::HandoutKind kind = korvel::HandoutKind::key;
    QString title;
    korvel::Paper paper = korvel::Paper::a4;
    QString markedPasses;  // "3, 7"
};

class HandoutPrint : public QObject {
    Q_OBJECT
  public:
    // `text` gives the box's text, `title` the handout's title to suggest.
    HandoutPrint(QWidget& window, const korvel::Program& program, std::function<QString()> text,
                 std::function<QString()> title);

    QAction* printAction() const { return print_; }    // "Печать…", Ctrl+P
    QAction* exportAction() const { return export_; }  // "Экспорт в PDF…"

    // The dialog's answer; null for Cancel. The tests answer it themselves.
    std::function<std::optional<HandoutChoice>(QWidget*, const HandoutChoice& suggested)> ask;
    // Where to save the PDF, starting at a name; empty for none.
    std::function<QString(QWidget*, const QString& start)> chooseFile;
    std::function<void(QWidget*, const QString&)> showMessage;

    // The order of the run on screen for the choice: its precision, limits,
    // report language and decimal separator.
    korvel::HandoutOrder order(const HandoutChoice& choice) const;
    // The handout of the box's network as PDF; false with the reason.
    bool writePdf(const korvel::HandoutOrder& order, const QString& path, QString& message) const;
    // Paints the pages of a PDF file on the printer, a page a sheet, the sheet
    // taken to the PDF's paper; the number of pages painted, -1 when it cannot be read.
    static int paintPdf(const QString& pdf, QPrinter& printer);

    void printWithPreview();
    void exportPdf();

  private:
    std::optional<korvel::HandoutOrder> askOrder();

    QWidget& window_;
    const korvel::Program& program_;
    std::function<QString()> text_;
    std::function<QString()> title_;
    QAction* print_ = nullptr;
    QAction* export_ = nullptr;
};
