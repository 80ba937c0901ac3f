// The toolkit's own texts in Russian: the file dialogs, the message boxes and
// their standard buttons speak the program's language whatever the system's.
#pragma once

class QCoreApplication;

namespace korvel {

// Installs Qt's Russian translations (qtbase_ru) on the application; whether they were found.
bool loadQtTranslations(QCoreApplication& app);

}  // namespace korvel
