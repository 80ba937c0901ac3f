// A file the window may save to: a new name or an existing regular file. A
// device or a pipe is never replaced (run as root, saving onto /dev/null would
// put a plain file in the system's device's place).
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QString>
#include <filesystem>
#include <string>
#include <system_error>

#include "gui/qt_translations.h"
#include "network/system_error.h"

namespace korvel {

// Why `path` may not be saved to, or empty when it may.
inline QString refusedSaveTarget(const QString& path) {
    // Qt counts a pipe as a file; the system's own type says what it is.
    std::error_code error;
    const auto type = std::filesystem::status(QFile::encodeName(path).toStdString(), error).type();
    using std::filesystem::file_type;
    // A name that cannot be looked at is left to the save, which tells why it fails.
    if (type == file_type::not_found || type == file_type::regular || type == file_type::none)
        return {};
    return QCoreApplication::translate(
               "korvel", "Сохранить в «%1» нельзя: это не обычный файл. Выберите другое имя.")
        .arg(QDir::toNativeSeparators(path));
}

// Why a file could not be saved: in the Russian window with the system's
// common reasons in Russian as korvel-cli gives them, in the English one as Qt
// gives them (the system's English text).
inline QString systemErrorText(const QFileDevice& file) {
    if (currentLanguage() == Language::english) return file.errorString();
    const std::string reason = file.errorString().toStdString();
    return QString::fromStdString(systemErrorText(std::string_view(reason)));
}

}  // namespace korvel
