#include "AppPaths.h"
#include "CCloudAccount.h"
#include "CCloudSim.h"
#include "CIniFile.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QtTest>
#include <atomic>
#include <cstring>
#include <thread>

class TestCloudUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void offeredUpdateFillsTheBuffer();
    void noUpdateKeepsInstalledVersion();
    void unreachableServerLeavesBufferAlone();
    void nullBufferIsRefused();
    void loginMeanwhileDoesNotWait();

private:
    void pointAt(int port);
    TestAppDir m_app;
    std::unique_ptr<cloudsim::CCloudSim> m_server;
};

void TestCloudUpdate::init()
{
    m_server = std::make_unique<cloudsim::CCloudSim>();
    QVERIFY(m_server->start(0));
    pointAt(m_server->port());
}

void TestCloudUpdate::pointAt(int port)
{
    CIniFile ini(AppPaths::globalConfigPath());
    ini.setValue("Update/Server", "127.0.0.1");
    ini.setValue("Update/Port", port);
    QVERIFY(ini.sync());
}

void TestCloudUpdate::offeredUpdateFillsTheBuffer()
{
    cloudsim::CloudSimUpdateOffer offer;
    offer.version = "2.1.0";
    offer.downPath = "http://updates.example/bastrel-2.1.0";
    offer.tip = "Faster playback;Fixed tours";
    m_server->accounts().setUpdateOffer(offer);
    char buffer[1184] = {};
    std::strcpy(buffer, "1.0.0");
    QVERIFY(Tavrin_Client_CheckAppUpdate(buffer) > 0);
    QCOMPARE(QByteArray(buffer), QByteArray("2.1.0"));
    QCOMPARE(QByteArray(buffer + 32), QByteArray("http://updates.example/bastrel-2.1.0"));
    QCOMPARE(QByteArray(buffer + 160), QByteArray("Faster playback\nFixed tours"));
    // The server saw the installed version.
    QVERIFY(!m_server->requests().empty());
    QVERIFY(QByteArray::fromStdString(m_server->requests().back().body).contains("1.0.0"));
}

void TestCloudUpdate::noUpdateKeepsInstalledVersion()
{
    char buffer[1184] = {};
    std::strcpy(buffer, "1.0.0");
    QCOMPARE(Tavrin_Client_CheckAppUpdate(buffer), 0);
    QCOMPARE(QByteArray(buffer), QByteArray("1.0.0"));
}

void TestCloudUpdate::unreachableServerLeavesBufferAlone()
{
    m_server->stop();
    char buffer[1184];
    std::memset(buffer, 'z', sizeof buffer);
    std::strcpy(buffer, "1.0.0");
    const QByteArray before(buffer, sizeof buffer);
    QCOMPARE(Tavrin_Client_CheckAppUpdate(buffer), -1);
    QCOMPARE(QByteArray(buffer, sizeof buffer), before);
}

void TestCloudUpdate::nullBufferIsRefused()
{
    QCOMPARE(Tavrin_Client_CheckAppUpdate(nullptr), -1);
}

// An update server that accepts and never answers keeps the update check
// busy for its whole time-out; a cloud login meanwhile answers at once.
void TestCloudUpdate::loginMeanwhileDoesNotWait()
{
    cloudsim::CloudSimAction stall;
    stall.kind = cloudsim::CloudSimAction::Stall;
    m_server->scriptPeerCheck(stall);
    cloudsim::CCloudSim accounts;
    QVERIFY(accounts.start(0));
    accounts.accounts().addAccount("alice", "s3cret");

    const int checksBefore = int(m_server->checkOffers().size());
    std::atomic<bool> updateAnswered{false};
    std::thread update([&] {
        char buffer[1184] = {};
        std::strcpy(buffer, "1.0.0");
        Tavrin_Client_CheckAppUpdate(buffer);
        updateAnswered = true;
    });
    // The update check is waiting for its answer once the server holds its
    // first exchange.
    QVERIFY(m_server->waitForPeerChecks(checksBefore + 1, 30000));
    const int login = tavrin::CCloudAccount::Instance()->login(
        "alice", "s3cret", "127.0.0.1:" + QByteArray::number(accounts.port()));
    const bool updateAnsweredFirst = updateAnswered.load();
    update.join();
    QCOMPARE(login, 1);
    // The login answered while the update check was still waiting.
    QVERIFY(!updateAnsweredFirst);
    tavrin::CCloudAccount::Instance()->endSession();
}

QTEST_GUILESS_MAIN(TestCloudUpdate)
#include "TestCloudUpdate.moc"
