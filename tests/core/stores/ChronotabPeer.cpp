// A second library instance in its own process for the schedule tests:
// opens the user's stores and answers commands read from standard input.
//   add-plan <device> <channel>   store a week plan
//   wait-plan <device> <channel>  answer "seen" once the plan arrived from the other instance
//   wait-slot <device> <channel>  the same for a plan-device slot
//   quit
#include "CDataCenter.h"
#include "CChronotabManager.h"
#include "CUserStores.h"
#include "TavrinClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

using namespace tavrin;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    CDataCenter::Instance()->setClientKind(QString(argv[2]).toInt());
    if (!CUserStores::open(QString::fromLocal8Bit(argv[1])))
        return 3;
    QTextStream in(stdin);
    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words[0] == "quit")
            break;
        const int device = words.value(1).toInt();
        const int channel = words.value(2).toInt();
        if (words[0] == "add-plan") {
            Tavrin_ChronotabTimeInfo plan;
            plan.DeviceID = device;
            plan.Channel = channel;
            plan.Days[1].Periods[0] = {CHRONOTAB_RECORD_NORMAL, 0, 3600};
            out << "added " << Tavrin_Client_AddChronotabTime(&plan) << Qt::endl;
            continue;
        }
        QElapsedTimer waited;
        waited.start();
        bool seen = false;
        while (!seen && waited.elapsed() < 30000) {
            Tavrin_ChronotabTimeInfo plan;
            seen = words[0] == "wait-plan" ? Tavrin_Client_GetChronotabTimeByIDandChannel(&plan, device, channel) == 1
                                           : CChronotabManager::Instance()->isChannelScheduled(device, channel) > 0;
            if (!seen)
                QThread::msleep(20);
        }
        out << (seen ? "seen" : "timeout") << Qt::endl;
    }
    CUserStores::close();
    return 0;
}
