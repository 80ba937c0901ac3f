#include "gui/install_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korvel {

namespace {

// The sizes rendered from the scalable icon when the program is built.
constexpr int iconSizes[] = {32, 48, 64, 128, 256};

// The share folder of an installation: bin/ and share/ are siblings.
QString installedShare(const QString& applicationDirectory) {
    return QDir::cleanPath(applicationDirectory + QStringLiteral("/../share"));
}

// Icons under a hicolor theme folder, in the theme's layout.
QStringList themeIcons(const QString& hicolor) {
    QStringList files;
    for (int size : iconSizes) {
        const QString file = QStringLiteral("%1/%2x%2/apps/korvel.png").arg(hicolor).arg(size);
        if (QFileInfo::exists(file)) files << file;
    }
    return files;
}

}  // namespace

QString samplesDirectory(const QString& applicationDirectory) {
    QString installed = installedShare(applicationDirectory) + QStringLiteral("/korvel/samples");
    if (QFileInfo(installed).isDir()) return installed;
    return QStringLiteral(KORVEL_SOURCE_SAMPLES);
}

QString samplesDirectory() { return samplesDirectory(QCoreApplication::applicationDirPath()); }

QString helpDirectory(const QString& applicationDirectory) {
    QString installed = installedShare(applicationDirectory) + QStringLiteral("/korvel/help");
    if (QFileInfo(installed).isDir()) return installed;
    return QStringLiteral(KORVEL_SOURCE_HELP);
}

QString helpDirectory() { return helpDirectory(QCoreApplication::applicationDirPath()); }

QString openDialogStart(const QString& applicationDirectory) {
    const QDir samples(samplesDirectory(applicationDirectory));
    QString example = samples.filePath(QStringLiteral("example.txt"));
    if (QFileInfo::exists(example)) return example;
    if (samples.exists()) return samples.path();
    return QDir::currentPath();
}

QString openDialogStart() { return openDialogStart(QCoreApplication::applicationDirPath()); }

QStringList iconFiles(const QString& applicationDirectory) {
    QStringList installed =
        themeIcons(installedShare(applicationDirectory) + QStringLiteral("/icons/hicolor"));
    if (!installed.isEmpty()) return installed;
    // The build renders the same sizes into the same layout; the source tree holds
    // only the SVG, which Qt reads only with its SVG module.
    return themeIcons(QStringLiteral(KORVEL_BUILD_ICONS "/hicolor"));
}

QIcon programIcon() {
    QIcon icon;
    for (const QString& file : iconFiles(QCoreApplication::applicationDirPath()))
        icon.addFile(file);
    return icon;
}

}  // namespace korvel
