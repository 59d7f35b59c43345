#include "CChronotabStartup.h"
#include "LoggingRules.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    LoggingRules::quietDebugLines();
    QApplication app(argc, argv);
    CChronotabStartup startup(app);
    startup.prepare();
    const CChronotabStartup::LoginData login = CChronotabStartup::startParameters(argc, argv);
    if (!startup.takeSingleInstance(login))
        return 0;
    startup.start(login);
    return startup.shutDown(startup.exec());
}
