#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// Qt's own texts (file dialogs, context and line-edit menus, standard buttons) in the language the
// app speaks.
class Translations final
{
public:
    Translations() = delete;

    // The locale Qt's texts are shown in: the system's when it is a Chinese one, else simplified
    // Chinese, since every text of the app is Chinese and a mix would look broken.
    static QLocale uiLocale(const QLocale &system = QLocale::system());
    // Loads Qt's translations for uiLocale() from Qt's translations folder. Gives the catalogues
    // that were installed; a missing package only leaves Qt's texts in English.
    static QStringList install(QCoreApplication &app);
};
