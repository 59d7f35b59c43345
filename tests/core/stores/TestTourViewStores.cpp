#include "CPlayWindowManager.h"
#include "CTourInfoManager.h"
#include "CUserStores.h"
#include "StoreTestTools.h"
#include "TavrinClient.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QtTest>

using namespace tavrin;

namespace {
Tavrin_TourGroupInfo group(const char *name)
{
    Tavrin_TourGroupInfo g;
    setField(g.Name, name);
    return g;
}

Tavrin_ProjectInfo project(int groupId, const char *name, int firstDevice)
{
    Tavrin_ProjectInfo p;
    p.GroupID = groupId;
    setField(p.Name, name);
    p.StayTime = 20;
    p.WindowMode = 4;
    for (int w : {0, 2, 63}) {
        p.Windows[w].isValid = 1;
        p.Windows[w].DeviceID = firstDevice + w;
        p.Windows[w].Channel = w % 4;
        p.Windows[w].Stream = w % 2;
    }
    return p;
}

void showVideo(int window, int device, int channel, int stream)
{
    CPlayWindow *w = CPlayWindowManager::Instance()->getWindow(window);
    w->setDeviceId(device);
    w->setChannel(channel);
    w->setStreamType(stream);
    w->setPlayMode(CPlayWindow::ModeLive);
    w->setPlayState(CPlayWindow::StatePlaying);
}
} // namespace

class TestTourViewStores : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupsGetIdsFromOneWrittenBack();
    void removingAGroupRemovesItsProjectsTogether();
    void removalIsAllOrNothing();
    void projectsRoundTripAcrossRestart();
    void iterationAndLookupResults();
    void viewNameTakenGivesMinus33();
    void viewArgumentsAndNothingPlaying();

private:
    QString userDir() const { return m_app->file("data/users/dave"); }
    QString tourDb() const { return userDir() + "/tour.db"; }
    std::unique_ptr<TestAppDir> m_app;
};

void TestTourViewStores::init()
{
    m_app = std::make_unique<TestAppDir>();
    QVERIFY(CUserStores::open(userDir()));
    for (int w = 0; w < CPlayWindowManager::LiveWindowCount; ++w)
        CPlayWindowManager::Instance()->getWindow(w)->reset();
}

void TestTourViewStores::cleanup()
{
    CUserStores::close();
    m_app.reset();
}

void TestTourViewStores::groupsGetIdsFromOneWrittenBack()
{
    Tavrin_TourGroupInfo a = group("Tour Task 1");
    Tavrin_TourGroupInfo b = group("It's \"late\"");
    QCOMPARE(Tavrin_Client_AppendTourGroup(&a), 1);
    QCOMPARE(a.ID, 1);
    QCOMPARE(Tavrin_Client_AppendTourGroup(&b), 2);
    QCOMPARE(b.ID, 2);
    Tavrin_TourGroupInfo twin = group("Tour Task 1");
    QCOMPARE(Tavrin_Client_AppendTourGroup(&twin), 0);   // names are unique
    QCOMPARE(twin.ID, 0);
    QCOMPARE(Tavrin_Client_GetTourGroupCount(), 2);
    QCOMPARE(sqlite3(tourDb(), "SELECT Name FROM Groups WHERE ID = 2"), QString("It's \"late\""));

    Tavrin_TourGroupInfo renamed = group("Night");
    QCOMPARE(Tavrin_Client_EditTourGroup(2, &renamed), 1);
    QCOMPARE(Tavrin_Client_EditTourGroup(1, &renamed), 0);   // taken by group 2
    QCOMPARE(Tavrin_Client_EditTourGroup(99, &renamed), 0);
    Tavrin_TourGroupInfo out;
    QCOMPARE(Tavrin_Client_GetTourGroup(2, &out), 1);
    QCOMPARE(fieldText(out.Name), QString("Night"));

    // After a removal the next ID follows the highest held.
    QCOMPARE(Tavrin_Client_RemoveTourGroup(2), 1);
    Tavrin_TourGroupInfo c = group("Third");
    QCOMPARE(Tavrin_Client_AppendTourGroup(&c), 2);
}

void TestTourViewStores::removingAGroupRemovesItsProjectsTogether()
{
    Tavrin_TourGroupInfo keep = group("Keep");
    Tavrin_TourGroupInfo drop = group("Drop");
    Tavrin_Client_AppendTourGroup(&keep);
    Tavrin_Client_AppendTourGroup(&drop);
    for (int i = 0; i < 3; ++i) {
        Tavrin_ProjectInfo p = project(i == 1 ? keep.ID : drop.ID, "P", 10 * i);
        QVERIFY(Tavrin_Client_AppendTourProject(&p) > 0);
    }
    QCOMPARE(sqlite3(tourDb(), "SELECT COUNT(*) FROM Bindings"), QString("9"));

    QCOMPARE(Tavrin_Client_RemoveTourGroup(drop.ID), 1);
    QCOMPARE(sqlite3(tourDb(), "SELECT ID FROM Groups"), QString::number(keep.ID));
    QCOMPARE(sqlite3(tourDb(), "SELECT TourIndex FROM Projects"), QString("2"));
    QCOMPARE(sqlite3(tourDb(), "SELECT DISTINCT TourIndex FROM Bindings"), QString("2"));
    QCOMPARE(Tavrin_Client_GetTourProjectsCountByGroupID(drop.ID), 0);
    QCOMPARE(Tavrin_Client_GetTourProjectsCount(), 1);
    QCOMPARE(Tavrin_Client_RemoveTourGroup(-1), 0);
    QCOMPARE(Tavrin_Client_RemoveTourGroup(drop.ID), 0);
}

void TestTourViewStores::removalIsAllOrNothing()
{
    Tavrin_TourGroupInfo g = group("G");
    Tavrin_Client_AppendTourGroup(&g);
    Tavrin_ProjectInfo p = project(g.ID, "P", 1);
    Tavrin_Client_AppendTourProject(&p);
    // A store whose last step fails must keep the group and its bindings.
    sqlite3(tourDb(), "CREATE TRIGGER refuse BEFORE DELETE ON Projects BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QCOMPARE(Tavrin_Client_RemoveTourGroup(g.ID), 0);
    QCOMPARE(sqlite3(tourDb(), "SELECT COUNT(*) FROM Groups"), QString("1"));
    QCOMPARE(sqlite3(tourDb(), "SELECT COUNT(*) FROM Bindings"), QString("3"));
}

void TestTourViewStores::projectsRoundTripAcrossRestart()
{
    Tavrin_ProjectInfo first = project(1, "Lobby 'A'", 100);
    Tavrin_ProjectInfo second = project(1, "Yard", 200);
    QCOMPARE(Tavrin_Client_AppendTourProject(&first), 1);
    QCOMPARE(first.TourIndex, 1);
    QCOMPARE(Tavrin_Client_AppendTourProject(&second), 2);
    QCOMPARE(second.TourIndex, 2);
    Tavrin_ProjectInfo edited = second;
    edited.Windows[2] = {};
    edited.Windows[5] = {1, {}, 7, 1, 1};
    edited.StayTime = 45;
    edited.TourIndex = 77;   // the index argument decides
    QCOMPARE(Tavrin_Client_EditTourProject(2, &edited), 1);
    edited.TourIndex = 2;
    QCOMPARE(Tavrin_Client_EditTourProject(9, &edited), 0);

    CUserStores::close();
    QVERIFY(CUserStores::open(userDir()));
    Tavrin_ProjectInfo out;
    QCOMPARE(Tavrin_Client_GetTourProject(1, &out), 1);
    QVERIFY(sameBytes(out, first));
    QCOMPARE(Tavrin_Client_GetTourProject(2, &out), 1);
    QVERIFY(sameBytes(out, edited));
    QCOMPARE(Tavrin_Client_RemoveTourProject(1), 1);
    QCOMPARE(Tavrin_Client_RemoveTourProject(1), 0);
    Tavrin_ProjectInfo third = project(1, "Third", 0);
    QCOMPARE(Tavrin_Client_AppendTourProject(&third), 3);
}

void TestTourViewStores::iterationAndLookupResults()
{
    Tavrin_TourGroupInfo g;
    QCOMPARE(Tavrin_Client_GetFirstTourGroup(&g), -2);
    QCOMPARE(Tavrin_Client_GetFirstTourGroup(nullptr), -1);
    for (const char *name : {"one", "two"}) {
        Tavrin_TourGroupInfo add = group(name);
        Tavrin_Client_AppendTourGroup(&add);
    }
    QCOMPARE(Tavrin_Client_GetFirstTourGroup(&g), 1);
    QCOMPARE(fieldText(g.Name), QString("one"));
    QCOMPARE(Tavrin_Client_GetNextTourGroup(&g), 1);
    QCOMPARE(fieldText(g.Name), QString("two"));
    QCOMPARE(Tavrin_Client_GetNextTourGroup(&g), -2);
    QCOMPARE(Tavrin_Client_GetTourGroup(5, &g), 0);
    QCOMPARE(Tavrin_Client_GetTourGroup(1, nullptr), -1);

    Tavrin_ProjectInfo p;
    QCOMPARE(Tavrin_Client_GetFirstTourProject(&p), -2);
    QCOMPARE(Tavrin_Client_GetTourProject(1, &p), 0);
    QCOMPARE(Tavrin_Client_GetTourProject(1, nullptr), -1);
    Tavrin_ProjectInfo add = project(2, "x", 1);
    Tavrin_Client_AppendTourProject(&add);
    QCOMPARE(Tavrin_Client_GetFirstTourProject(&p), 1);
    QCOMPARE(Tavrin_Client_GetNextTourProject(&p), -2);
    QCOMPARE(Tavrin_Client_GetNextTourProject(nullptr), -1);
    QCOMPARE(Tavrin_Client_AppendTourProject(nullptr), -1);
}

void TestTourViewStores::viewNameTakenGivesMinus33()
{
    showVideo(64, 5, 1, 1);
    showVideo(66, 6, 0, 0);
    const int id = Tavrin_Client_CreateViewProject("Front 'gate'", 64, 4);
    QCOMPARE(id, 1);
    QCOMPARE(Tavrin_Client_CreateViewProject("Front 'gate'", 64, 4), -33);
    QCOMPARE(Tavrin_Client_CreateViewProject("front 'gate'", 64, 4), 2);   // names compare exactly

    CUserStores::close();
    QCOMPARE(sqlite3(userDir() + "/view.db", "SELECT Name FROM Views WHERE ID = 1"), QString("Front 'gate'"));
    QVERIFY(CUserStores::open(userDir()));
    Tavrin_ViewProjectInfo view;
    QCOMPARE(Tavrin_Client_GetViewProject(id, &view), 1);
    Tavrin_ViewProjectInfo expected;
    expected.ID = 1;
    setField(expected.Name, "Front 'gate'");
    expected.WindowMode = 4;
    expected.Windows[0] = {1, {}, 5, 1, 1};
    expected.Windows[2] = {1, {}, 6, 0, 0};
    QVERIFY(sameBytes(view, expected));

    QCOMPARE(Tavrin_Client_GetFirstViewProject(&view), 1);
    QCOMPARE(view.ID, 1);
    QCOMPARE(Tavrin_Client_GetNextViewProject(&view), 1);
    QCOMPARE(Tavrin_Client_GetNextViewProject(&view), -2);
    QCOMPARE(Tavrin_Client_RemoveViewProject(1), 1);
    QCOMPARE(Tavrin_Client_RemoveViewProject(1), 0);
    QCOMPARE(Tavrin_Client_GetViewProject(1, &view), 0);
    QCOMPARE(Tavrin_Client_GetViewProject(1, nullptr), -1);
    QCOMPARE(Tavrin_Client_CreateViewProject("Front 'gate'", 64, 4), 3);   // the name is free again
}

void TestTourViewStores::viewArgumentsAndNothingPlaying()
{
    QCOMPARE(Tavrin_Client_CreateViewProject(nullptr, 0, 4), -1);
    QCOMPARE(Tavrin_Client_CreateViewProject("v", -1, 4), -1);
    QCOMPARE(Tavrin_Client_CreateViewProject("v", 0, -1), -1);
    QCOMPARE(Tavrin_Client_CreateViewProject("v", 436, 64), -1);
    QCOMPARE(Tavrin_Client_CreateViewProject("v", 0, 16), -23);
    // A long name is cut inside the record's 64 bytes at a character boundary.
    showVideo(1, 3, 1, 0);
    const QByteArray longName = QByteArray(62, 'n') + "\xc3\xa9\xc3\xa9";
    const int longId = Tavrin_Client_CreateViewProject(longName.constData(), 0, 4);
    QVERIFY(longId > 0);
    Tavrin_ViewProjectInfo named;
    QCOMPARE(Tavrin_Client_GetViewProject(longId, &named), 1);
    QCOMPARE(QByteArray(named.Name), QByteArray(62, 'n'));
    QCOMPARE(Tavrin_Client_CreateViewProject(longName.constData(), 0, 4), -33);
    CPlayWindowManager::Instance()->getWindow(1)->reset();
    // A range longer than the record keeps its first 64 windows.
    showVideo(70, 3, 2, 0);
    showVideo(0, 4, 0, 0);
    const int id = Tavrin_Client_CreateViewProject("wide", 0, 100);
    QVERIFY(id > 0);
    Tavrin_ViewProjectInfo view;
    QCOMPARE(Tavrin_Client_GetViewProject(id, &view), 1);
    QCOMPARE(view.WindowMode, 100);
    QCOMPARE(int(view.Windows[0].isValid), 1);
    for (int w = 1; w < TAVRIN_PROJECT_WINDOWS; ++w)
        QCOMPARE(int(view.Windows[w].isValid), 0);
}

QTEST_GUILESS_MAIN(TestTourViewStores)
#include "TestTourViewStores.moc"
