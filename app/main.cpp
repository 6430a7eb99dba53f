/*
 * Starts the program: loads the translations for the system locale, names the application and
 * shows the main window until the event loop ends.
 */
#include "MainWindow.h"
#include "TranslationLoader.h"
#include "ViewerVersion.h"
#include "myApplication.h"

#include <QIcon>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    myApplication app(argc, argv);

    const QString sLocale = QLocale::system().name();
    // Both translators are locals of main, so they stay installed for the whole of app.exec().
    QTranslator translator;
    if (TranslationLoader::load(translator, sLocale))
    {
        app.installTranslator(&translator);
    }
    QTranslator qtTranslator;
    if (TranslationLoader::loadQt(qtTranslator, sLocale))
    {
        app.installTranslator(&qtTranslator);
    }

    QApplication::setApplicationName(QStringLiteral("Lyr Viewer"));
    QApplication::setApplicationVersion(QStringLiteral(LYR_VIEWER_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/LyrViewer/Images/stripes.png")));

    MainWindow window;
    // The title takes the version that was set just above.
    window.setWindowTitle(QStringLiteral("Lyr Viewer ") + QApplication::applicationVersion());
    window.show();
    return app.exec();
}
