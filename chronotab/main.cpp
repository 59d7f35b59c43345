#include "CChronotabStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CChronotabStartup startup(app);
    startup.prepare();
    const CChronotabStartup::LoginData login = CChronotabStartup::startParameters(argc, argv);
    if (!startup.takeSingleInstance(login))
        return 0;
    startup.start(login);
    return startup.shutDown(startup.exec());
}
