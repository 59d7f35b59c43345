#include "CDataCenter.h"
#include "CChronotabManager.h"
#include "CIniFile.h"
#include "CUserStores.h"
#include "TavrinClient.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QProcess>
#include <QtTest>

using namespace tavrin;

// Bastrel's library instance (kind 0, this process) and Chronotab's (kind 1,
// a peer process) share the user's chronotab.db and the global config.ini.
class TestChronotabProcesses : public QObject
{
    Q_OBJECT

private slots:
    void eachInstanceSeesTheOthersChange();

private:
    QString ask(QProcess &peer, const QByteArray &command);
};

QString TestChronotabProcesses::ask(QProcess &peer, const QByteArray &command)
{
    if (!command.isEmpty())
        peer.write(command + "\n");
    QElapsedTimer waited;
    waited.start();
    while (!peer.canReadLine() && waited.elapsed() < 60000)
        peer.waitForReadyRead(1000);
    return QString::fromUtf8(peer.readLine()).trimmed();
}

void TestChronotabProcesses::eachInstanceSeesTheOthersChange()
{
    TestAppDir app;
    const QString userDir = app.file("data/users/admin");
    CDataCenter::Instance()->setClientKind(0);
    QVERIFY(CUserStores::open(userDir));

    QProcess peer;
    peer.setProgram(QCoreApplication::applicationDirPath() + "/chronotab_peer");
    peer.setArguments({userDir, "1"});
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start();
    QVERIFY(peer.waitForStarted());
    QCOMPARE(ask(peer, {}), QString("ready"));

    // Bastrel's side changes a plan and a slot; Chronotab's side picks both up.
    Tavrin_ChronotabTimeInfo plan;
    plan.DeviceID = 3;
    plan.Channel = 1;
    plan.Days[0].Periods[0] = {CHRONOTAB_RECORD_MOTION, 60, 120};
    QCOMPARE(Tavrin_Client_AddChronotabTime(&plan), 1);
    QCOMPARE(ask(peer, "wait-plan 3 1"), QString("seen"));
    Tavrin_ChronotabDeviceInfo slot = CChronotabManager::emptySlot(6);
    slot.DeviceID = 3;
    slot.RecordChannel = 2;
    setField(slot.Name, "Gate");
    QCOMPARE(Tavrin_Client_AddChronotabDevice(slot), 1);
    QCOMPARE(ask(peer, "wait-slot 3 2"), QString("seen"));

    // And the other way round.
    QCOMPARE(ask(peer, "add-plan 9 4"), QString("added 1"));
    Tavrin_ChronotabTimeInfo seen;
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_GetChronotabTimeByIDandChannel(&seen, 9, 4), 1, 30000);
    QCOMPARE(seen.Days[1].Periods[0].EndTime, 3600);
    QTRY_COMPARE_WITH_TIMEOUT(CIniFile(app.file("config.ini")).intValue("Chronotab/ChronotabType", -1), 0, 30000);

    peer.write("quit\n");
    QVERIFY(peer.waitForFinished(30000));
    QCOMPARE(peer.exitCode(), 0);
    CUserStores::close();
}

QTEST_GUILESS_MAIN(TestChronotabProcesses)
#include "TestChronotabProcesses.moc"
