// Where the window finds the files that ship with it: installed beside the
// program (bin/korvel and share/korvel), or, run from the build tree, in the
// source and build folders it was built from.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace korvel {

// The folder of the sample networks. `applicationDirectory` is the folder of
// the running program; the overloads without it take the running program's.
QString samplesDirectory(const QString& applicationDirectory);
QString samplesDirectory();

// Where the Open dialog starts before any file was opened: example.txt among
// the samples, else the samples' folder, else the current directory.
QString openDialogStart(const QString& applicationDirectory);
QString openDialogStart();

// The folder of the help pages (share/korvel/help, or data/help of the source tree).
QString helpDirectory(const QString& applicationDirectory);
QString helpDirectory();

// The PNG renderings of the program's icon, smallest first.
QStringList iconFiles(const QString& applicationDirectory);
QIcon programIcon();

}  // namespace korvel
