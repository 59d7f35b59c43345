#include "CAppStartup.h"
#include "CrashHandler.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installCrashHandler(crashReportCallback);
    CAppStartup startup(app);
    startup.prepare();
    prepareCrashReport(); // now with the application name
    if (!startup.takeSingleInstance())
        return 0;
    int exitCode = 0;
    if (startup.login()) {
        startup.buildMainWindow();
        exitCode = startup.exec();
    }
    return startup.shutDown(exitCode);
}
