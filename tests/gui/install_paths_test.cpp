// The window finds its samples and icon beside an installed program, and in the
// source and build folders when it runs from the build tree.
#include "gui/install_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString sourceSamples = QStringLiteral(KORVEL_SAMPLES);

// The parent folders are made first because opening a QFile for writing does not create them.
// QVERIFY returns only from this helper, so after a failed open the calling test still runs on.
void touch(const QString& file) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
}

}  // namespace

class InstallPathsTest : public QObject {
    Q_OBJECT

  private slots:
    void installedLayout();
    void installedSamplesWithoutExample();
    void buildTree();
};

// Every expected path is found from bin alone, through the share folder next to it.
void InstallPathsTest::installedLayout() {
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString share = prefix.filePath(QStringLiteral("share"));
    touch(share + QStringLiteral("/korvel/samples/example.txt"));
    touch(share + QStringLiteral("/icons/hicolor/256x256/apps/korvel.png"));
    // Made after the 256 pixel file but expected before it, so the list is ordered by size,
    // smallest first. The scalable SVG is expected to be left out.
    touch(share + QStringLiteral("/icons/hicolor/48x48/apps/korvel.png"));
    touch(share + QStringLiteral("/icons/hicolor/scalable/apps/korvel.svg"));

    QCOMPARE(korvel::samplesDirectory(bin), share + QStringLiteral("/korvel/samples"));
    QCOMPARE(korvel::openDialogStart(bin), share + QStringLiteral("/korvel/samples/example.txt"));
    QCOMPARE(korvel::iconFiles(bin),
             QStringList({share + QStringLiteral("/icons/hicolor/48x48/apps/korvel.png"),
                          share + QStringLiteral("/icons/hicolor/256x256/apps/korvel.png")}));
}

// With a samples folder but no example.txt in it, the dialog starts at the folder instead of at a
// file.
void InstallPathsTest::installedSamplesWithoutExample() {
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString samples = prefix.filePath(QStringLiteral("share/korvel/samples"));
    touch(samples + QStringLiteral("/series.txt"));
    QCOMPARE(korvel::openDialogStart(bin), samples);
}

void InstallPathsTest::buildTree() {
    // A program folder with nothing installed beside it.
    QTemporaryDir elsewhere;
    // This path is only named and never created, so the lookup must also cope with a folder that
    // does not exist.
    const QString bin = elsewhere.filePath(QStringLiteral("bin"));
    QCOMPARE(korvel::samplesDirectory(bin), sourceSamples);
    QCOMPARE(korvel::openDialogStart(bin), sourceSamples + QStringLiteral("/example.txt"));

    // The icons the build rendered from the SVG, and the window's icon made of them.
    const QStringList icons = korvel::iconFiles(bin);
    QCOMPARE(icons.size(), 5);
    // QImage is null when a file is absent or cannot be decoded, so this checks the contents as
    // well as the paths.
    for (const QString& file : icons) QVERIFY2(!QImage(file).isNull(), qPrintable(file));
    const QIcon icon = korvel::programIcon();
    QVERIFY(!icon.isNull());
    // QIcon scales pixmaps down but not up, so getting the full 48 by 48 needs a source image at
    // least that large.
    QCOMPARE(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
}

QTEST_MAIN(InstallPathsTest)
#include "install_paths_test.moc"
