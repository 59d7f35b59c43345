#include "CAppStartup.h"
#include "CrashHandler.h"
#include "LoggingRules.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    LoggingRules::quietDebugLines();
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
