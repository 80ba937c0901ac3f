/*
 * Runs a modal form of three text fields, captioned from the core's question in the current
 * language, and returns what was typed. Nothing is checked here: an empty field comes back as an
 * empty string, and the caller must judge it.
 */
#include "gui/ends_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/qt_translations.h"

namespace korvel::gui {

namespace {

QLineEdit* endField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// Only the ends are trimmed: "  a b " gives "a b".
std::string typed(const QLineEdit* field) { return field->text().trimmed().toStdString(); }

}  // namespace

std::optional<NetworkEnds> askNetworkEnds(QWidget* parent) {
    const EndsQuestion words = endsQuestion(currentLanguage());
    // The dialog lives on the stack and owns its widgets, so the fields must be read before this
    // function returns.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("endsDialog"));
    dialog.setWindowTitle(QString::fromStdString(words.title));
    auto* form = new QFormLayout(&dialog);
    auto* text = new QLabel(QString::fromStdString(words.text), &dialog);
    text->setWordWrap(true);
    form->addRow(text);
    QLineEdit* source = endField(&dialog, "endsSource");
    QLineEdit* sink = endField(&dialog, "endsSink");
    QLineEdit* resource = endField(&dialog, "endsResource");
    form->addRow(QString::fromStdString(words.source), source);
    form->addRow(QString::fromStdString(words.sink), sink);
    form->addRow(QString::fromStdString(words.resource), resource);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Escape and the window's close button end in a rejection too, so they give no answer just as
    // Cancel does.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return NetworkEnds{typed(source), typed(sink), typed(resource)};
}

}  // namespace korvel::gui
