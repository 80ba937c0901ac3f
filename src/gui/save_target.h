// A file the window may save to: a new name or an existing regular file. A
// device or a pipe is never replaced (run as root, saving onto /dev/null would
// put a plain file in the system's device's place).
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace korvel {

// Why `path` may not be saved to, or empty when it may.
inline QString refusedSaveTarget(const QString& path) {
    const QFileInfo target(path);
    if (!target.exists() || target.isFile()) return {};
    return QStringLiteral("Сохранить в «%1» нельзя: это не обычный файл. Выберите другое имя.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace korvel
