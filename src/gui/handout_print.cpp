/*
 * Turns the box's text into a handout, printed or saved as PDF. Both commands first ask for a
 * HandoutChoice, which order() completes with the program's languages, precision and limits;
 * writePdf then builds the handout from the text and writes its pages. Export ends with that file.
 * Printing writes it to a temporary folder instead and has paintPdf draw its pages on the printer
 * the preview hands over, so both ways give the same pages. The window plugs in through ask,
 * chooseFile and showMessage: ask starts as the dialog below, the other two may stay empty.
 */
#include "gui/handout_print.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtPdf/QPdfDocument>
#include <algorithm>

#include "app/handout_pdf.h"
#include "app/program.h"
#include "picture/drawing.h"
#include "picture/svg_writer.h"

using korvel::HandoutKind;
using korvel::HandoutOrder;
using korvel::Paper;

namespace {

// The small dialog before printing or exporting: what kind of handout, its
// title, its paper and the passes drawn besides the start and the end.
std::optional<HandoutChoice> askInDialog(QWidget* parent, const HandoutChoice& suggested) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("handoutDialog"));
    dialog.setWindowTitle(HandoutPrint::tr("Раздаточный материал"));
    auto* form = new QFormLayout(&dialog);
    auto* kind = new QComboBox(&dialog);
    kind->setObjectName(QStringLiteral("handoutKind"));
    // The order of the items is the mapping: index 0 is HandoutKind::key and index 1 the exercise,
    // both when the suggestion is set and when the answer is read back. A new kind needs all three
    // places changed; the paper box works the same way with A4 and Letter.
    kind->addItem(HandoutPrint::tr("Решение: отчет каждой итерации с пояснением"));
    kind->addItem(HandoutPrint::tr("Упражнение: сеть и пустая таблица итераций"));
    kind->setCurrentIndex(suggested.kind == HandoutKind::key ? 0 : 1);
    auto* title = new QLineEdit(suggested.title, &dialog);
    title->setObjectName(QStringLiteral("handoutTitle"));
    auto* paper = new QComboBox(&dialog);
    paper->setObjectName(QStringLiteral("handoutPaper"));
    paper->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    paper->setCurrentIndex(suggested.paper == Paper::a4 ? 0 : 1);
    auto* marked = new QLineEdit(suggested.markedPasses, &dialog);
    marked->setObjectName(QStringLiteral("handoutMarkedPasses"));
    marked->setPlaceholderText(HandoutPrint::tr("например, 3, 7"));
    form->addRow(HandoutPrint::tr("Вид:"), kind);
    form->addRow(HandoutPrint::tr("Заголовок:"), title);
    form->addRow(HandoutPrint::tr("Бумага:"), paper);
    form->addRow(HandoutPrint::tr("Рисунки после итераций:"), marked);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The fields belong to the dialog, which goes at the end of this function, so their values are
    // copied out here.
    HandoutChoice choice;
    choice.kind = kind->currentIndex() == 0 ? HandoutKind::key : HandoutKind::exercise;
    choice.title = title->text();
    choice.paper = paper->currentIndex() == 0 ? Paper::a4 : Paper::letter;
    choice.markedPasses = marked->text();
    return choice;
}

QPageSize pageSizeOf(Paper paper) {
    return QPageSize(paper == Paper::a4 ? QPageSize::A4 : QPageSize::Letter);
}

}  // namespace

// The window is the parent of this object and of both actions and deletes them with itself;
// `program` is held by reference and must outlive them.
HandoutPrint::HandoutPrint(QWidget& window, const korvel::Program& program,
                           std::function<QString()> text, std::function<QString()> title)
    : QObject(&window),
      window_(window),
      program_(program),
      text_(std::move(text)),
      title_(std::move(title)) {
    setObjectName(QStringLiteral("handoutPrint"));
    ask = askInDialog;
    print_ = new QAction(tr("Печать…"), &window);
    print_->setObjectName(QStringLiteral("printAction"));
    print_->setShortcut(QKeySequence::Print);
    connect(print_, &QAction::triggered, this, &HandoutPrint::printWithPreview);
    export_ = new QAction(tr("Экспорт в PDF…"), &window);
    export_->setObjectName(QStringLiteral("exportPdfAction"));
    connect(export_, &QAction::triggered, this, &HandoutPrint::exportPdf);
}

HandoutOrder HandoutPrint::order(const HandoutChoice& choice) const {
    HandoutOrder order;
    order.kind = choice.kind;
    order.title = choice.title.toStdString();
    order.paper = choice.paper;
    order.markedPasses = korvel::passesListed(choice.markedPasses.toStdString());
    order.language = program_.reportLanguage();
    order.messages = program_.messageLanguage();
    order.separator = QLocale::system().decimalPoint().toStdString();
    // With a network read, its own precision counts; before that, the one requested.
    order.precision = program_.hasNetwork() ? program_.precision() : program_.requestedPrecision();
    order.limits = program_.limits();
    return order;
}

bool HandoutPrint::writePdf(const HandoutOrder& order, const QString& path,
                            QString& message) const {
    // Shared by the pictures of this one handout. The lambda below holds it by reference, so
    // pictureOf must not be kept beyond this call.
    korvel::picture::LayoutCache layouts;
    // One layout for every picture of the run, as korvel-cli draws them.
    const korvel::HandoutPicture pictureOf = [&](const korvel::Program& run, int pass) {
        return run.visitPassModel(pass, [&](const auto& model) {
            return korvel::picture::svgOf(
                korvel::picture::drawPicture(korvel::picture::pictureOf(model, layouts, ".")));
        });
    };
    korvel::Handout handout;
    // The handout is made from the box's text as it is now, not from the network program_ holds;
    // program_ only gives the language of the messages here.
    const korvel::Outcome made =
        korvel::makeHandout(text_().toStdString(), order, pictureOf, handout);
    std::string why;
    // The PDF is tried only once the handout is made, so on failure `made` tells which stage's
    // reason to pass on. On success `message` stays as it was.
    if (made.ok && korvel::writeHandoutPdf(korvel::handoutHtml(handout), path.toStdString(), why,
                                           program_.messageLanguage()))
        return true;
    message = QString::fromStdString(made.ok ? why : made.message);
    return false;
}

int HandoutPrint::paintPdf(const QString& pdf, QPrinter& printer) {
    QPdfDocument document;
    // A document without pages counts as unreadable too: the paper is taken from page 0 below.
    if (document.load(pdf) != QPdfDocument::Error::None || document.pageCount() == 0) return -1;
    // The paper must be settled before the painter begins. Full page puts the painter's origin at
    // the paper's corner, where paperRect starts; the margins are already in the PDF's pages.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(document.pagePointSize(0), QPageSize::Point));
    QPainter painter;
    if (!painter.begin(&printer)) return -1;
    // A sheet's pixels at most at 300 dots an inch: the print of text at that is sharp.
    const double dpi = std::min(300, printer.resolution());
    for (int page = 0; page < document.pageCount(); ++page) {
        // Only between pages, so no blank sheet comes first or last.
        if (page > 0) printer.newPage();
        const QSizeF points = document.pagePointSize(page);
        // A point is 1/72 inch: a page of 595 by 842 points at 300 dpi becomes 2479 by 3508
        // pixels. On a 1200 dpi printer the image stays that size and drawImage stretches it over
        // the sheet.
        const QSize pixels((points * dpi / 72).toSize());
        // The page on white paper: the rendering leaves what is not drawn transparent.
        QImage sheet(pixels, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        // The temporary painter ends with this statement, before the sheet is read by the next
        // one.
        QPainter(&sheet).drawImage(0, 0, document.render(page, pixels));
        painter.drawImage(QRectF(printer.paperRect(QPrinter::DevicePixel)), sheet);
    }
    painter.end();
    return document.pageCount();
}

std::optional<HandoutOrder> HandoutPrint::askOrder() {
    // Apart from the title, the suggestion is the struct's defaults: the key, on A4, with no
    // passes marked.
    HandoutChoice suggested;
    suggested.title = title_();
    const auto choice = ask(&window_, suggested);
    if (!choice) return std::nullopt;
    return order(*choice);
}

void HandoutPrint::printWithPreview() {
    const auto chosen = askOrder();
    if (!chosen) return;
    // The folder is deleted with this object, so it has to live until the preview closes.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("handout.pdf"));
    QString message;
    if (!folder.isValid() || !writePdf(*chosen, pdf, message)) {
        if (showMessage) showMessage(&window_, message);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(pageSizeOf(chosen->paper));
    printer.setDocName(QString::fromStdString(chosen->title));
    QPrintPreviewDialog preview(&printer, &window_);
    preview.setObjectName(QStringLiteral("handoutPreview"));
    // The preview asks for painting again when its settings change and when it prints. Each time
    // the finished PDF is painted anew, not rebuilt; `pdf` may be held by reference because exec()
    // returns only after the preview closes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&pdf](QPrinter* target) { paintPdf(pdf, *target); });
    preview.exec();
}

void HandoutPrint::exportPdf() {
    const auto chosen = askOrder();
    if (!chosen) return;
    // The name comes from the window's title, not from the one edited in the dialog. Only the last
    // suffix goes: "lab.2.txt" gives "lab.2-key.pdf" for the key, and an empty title
    // "network-key.pdf".
    const QString stem = QFileInfo(title_()).completeBaseName();
    const QString start = (stem.isEmpty() ? QStringLiteral("network") : stem) +
                          (chosen->kind == HandoutKind::key ? QStringLiteral("-key.pdf")
                                                            : QStringLiteral("-exercise.pdf"));
    // Without a chooseFile the export ends quietly, as on Cancel.
    const QString path = chooseFile ? chooseFile(&window_, start) : QString();
    if (path.isEmpty()) return;
    QString message;
    if (!writePdf(*chosen, path, message) && showMessage) showMessage(&window_, message);
}
