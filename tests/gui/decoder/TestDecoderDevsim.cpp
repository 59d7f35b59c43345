// The Decoder page and the decoder display against the real core library and
// a simulated decoder of 4 analog and 12 digital outputs: the windows' labels
// from its digital-channel record, camera drops written into that record,
// splits the decoder receives, and live outputs in play windows 320 on.
#include "CDecCofingPanel.h"
#include "CDecoderDisplayBox.h"
#include "CDecoderItem.h"
#include "CGlobalLogic.h"
#include "CInputDialog.h"
#include "CDialogTitle.h"
#include "CVToolBtnPanel.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "CXmlDecoderPreProgramManager.h"
#include "DecoderTestSupport.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "QSubWidget.h"
#include "QTVWallScene.h"
#include "QueuedSignalSpy.h"
#include "RecordField.h"
#include "TestAppDir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <QGraphicsView>
#include <QtTest>

using namespace DecoderTest;

namespace {

const int RecordSize = 1239336;
// Source 0 of digital output j.
int sourceAt(int j)
{
    return 296 + 19356 * j + 20;
}

QString label(CDecoderDisplayBox *box, int window)
{
    return box->grid()->cellAt(window)->surface()->messageText();
}

bool connectedSignalFor(const QList<QList<QVariant>> &spy, long id)
{
    for (const QList<QVariant> &arguments : spy)
        if (arguments.first().toLongLong() == id)
            return true;
    return false;
}

} // namespace

class TestDecoderDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensWithLabelledWindows();
    void dropsOnWindows_data();
    void dropsOnWindows();
    void splitsReachTheDecoder();
    void previewPlaysTheOutput();
    void displayBoxClosesAndHidesWithThePage();
    void galleryPage();
    void loadedSchemeShowsEachDecodersState();

private:
    int addDevice(const std::string &id, const QString &name, int kind, const QString &address = {}, int port = 0);
    Json::Value counters() { return m_sim.control("counters", "dec"); }

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dec,type=decoder,channels=4,digital=12", "id=dec2,type=decoder,channels=0,digital=4",
                         "id=cam,type=ipc,channels=1", "id=dvr,channels=4"}};
    CGlobalLogic *m_gateway = nullptr;
    CDecCofingPanel *m_page = nullptr;
    CDecoderDisplayBox *m_box = nullptr;
    int m_dec = 0;
    int m_dec2 = 0;
    int m_cam = 0;
    int m_dvr = 0;
    int m_offline = 0;
};

int TestDecoderDevsim::addDevice(const std::string &id, const QString &name, int kind, const QString &address,
                                 int port)
{
    return m_gateway->addDevice(0, 0, address.isEmpty() ? QStringLiteral("127.0.0.1") : address,
                                port ? port : m_sim.port(id), QString(), QStringLiteral("admin"), QString(), name,
                                DEVICE_VENDOR_MAKER, 1, kind, 1);
}

void TestDecoderDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    m_gateway = CGlobalLogic::Instance();
    QueuedSignalSpy connected(m_gateway, &CGlobalLogic::deviceConnected);
    m_dec = addDevice("dec", "Wall decoder", DEVICE_KIND_DECODER);
    m_dec2 = addDevice("dec2", "Lobby decoder", DEVICE_KIND_DECODER);
    m_cam = addDevice("cam", "Gate camera", DEVICE_KIND_IPC);
    m_dvr = addDevice("dvr", "Yard DVR", DEVICE_KIND_DVR);
    // Nothing listens there: the camera stays logged out.
    m_offline = addDevice("", "Dark camera", DEVICE_KIND_IPC, QStringLiteral("127.0.0.253"), 1);
    QVERIFY(m_dec > 0 && m_dec2 > 0 && m_cam > 0 && m_dvr > 0 && m_offline > 0);
    for (int id : {m_dec, m_dec2, m_cam, m_dvr})
        QTRY_VERIFY_WITH_TIMEOUT(connectedSignalFor(connected, id), 30000);
    Tavrin_DeviceInfo info;
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->getDeviceInfo(m_dec, &info) == 1 && info.DigitalChannels == 12, 30000);
    QCOMPARE(info.AnalogChannels, 4);
    m_page = new CDecCofingPanel;
    m_page->resize(1100, 650);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestDecoderDevsim::cleanupTestCase()
{
    delete m_page;
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestDecoderDevsim::opensWithLabelledWindows()
{
    m_page->onShowDecoderDisplay(m_dec);
    m_box = m_page->displayBox();
    QVERIFY(m_box && m_box->isVisible());
    QCOMPARE(m_box->windowCount(), 16);
    QCOMPARE(m_box->grid()->GetShowWndNum(0), 16);
    const QStringList expected = {"Analog Channel", "Analog Channel", "Analog Channel", "Analog Channel",
                                  "127.0.0.60:1", "Not Configured", "Not Configured", "UnEnable",
                                  "127.0.0.60:2", "Not Configured", "Not Configured", "UnEnable",
                                  "127.0.0.60:3", "Not Configured", "Not Configured", "UnEnable"};
    QStringList shown;
    for (int i = 0; i < 16; ++i)
        shown.append(label(m_box, i));
    QCOMPARE(shown, expected);
}

void TestDecoderDevsim::dropsOnWindows_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("item");  // cam, dvr-channel-2, offline, cam-channel-1
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("label");
    QTest::newRow("camera device on digital window 5") << 5 << "cam" << "" << "127.0.0.1:1";
    QTest::newRow("recorder channel 3 on digital window 6") << 6 << "dvr-channel-2" << "" << "127.0.0.1:3";
    QTest::newRow("analog window") << 2 << "cam" << "This channel is an analog channel." << "Analog Channel";
    QTest::newRow("offline camera") << 9 << "offline" << "The device is not Online." << "Not Configured";
    QTest::newRow("beyond the camera's channels") << 10 << "cam-channel-1" << "Digital channel can not set."
                                                  << "Not Configured";
    QTest::newRow("beyond the decoder's outputs") << 20 << "cam" << "Set channel failed, check channel is exist."
                                                  << "";
}

void TestDecoderDevsim::dropsOnWindows()
{
    QFETCH(int, window);
    QFETCH(QString, item);
    QFETCH(QString, toast);
    QFETCH(QString, label);
    QVERIFY(m_box);
    QMap<QString, Roles> items = {{"cam", cameraItem(m_cam, "Gate camera")},
                                  {"dvr-channel-2", channelItem(m_dvr, 2)},
                                  {"offline", cameraItem(m_offline, "Dark camera")},
                                  {"cam-channel-1", channelItem(m_cam, 1)}};
    const int savesBefore = counters()["configSaves"].asInt();
    FancyMessageBox::Instance()->setText(QString());

    std::unique_ptr<QMimeData> mime(modelDrag({items.value(item)}));
    QWidget *frame = m_box->grid()->cellAt(window)->surface()->videoFrame();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &drop);

    QCOMPARE(DeviceTest::toast(), toast);
    QCOMPARE(::label(m_box, window), label);
    QCOMPARE(counters()["configSaves"].asInt(), savesBefore + (toast.isEmpty() ? 1 : 0));
    if (!toast.isEmpty())
        return;
    // The decoder answers the record with source 0 at its offsets.
    const int j = window - 4;
    QByteArray record(RecordSize, '\0');
    QVERIFY(m_gateway->getDeviceConfig_V2(m_dec, j, 63, record.data(), RecordSize, -1) > 0);
    const int entry = 296 + 19356 * j;
    const int source = sourceAt(j);
    QCOMPARE(RecordField::byteAt(record, entry), quint8(1));                   // enable
    QCOMPARE(RecordField::int32At(record, entry + 12), 1);                      // single-connection index
    QCOMPARE(RecordField::byteAt(record, entry + 16), quint8(1));              // flag
    QCOMPARE(RecordField::textAt(record, source + 1, 64), QString("admin"));   // user
    QCOMPARE(RecordField::textAt(record, source + 129, 64), QString("127.0.0.1"));
    const int port = m_sim.port(item == "cam" ? "cam" : "dvr");
    QCOMPARE(RecordField::int32At(record, source + 264), port);
    QCOMPARE(RecordField::int32At(record, source + 268), item == "cam" ? 0 : 2);
    QCOMPARE(RecordField::textAt(record, source + 276, 64), QString("Auto"));
    QCOMPARE(RecordField::int32At(record, source + 340), item == "cam" ? 0 : 1);
    QCOMPARE(RecordField::textAt(record, source + 604 + 129, 64), QString());  // the other sources cleared
    // The other outputs keep what the decoder had.
    QCOMPARE(RecordField::textAt(record, sourceAt(0) + 129, 64), QString("127.0.0.60"));
}

// The split travels on its own after the call returns: wait for the decoder.
void TestDecoderDevsim::splitsReachTheDecoder()
{
    QVERIFY(m_box);
    const auto lastSplit = [this](int splits) {
        const Json::Value c = counters();
        return c["splits"].asInt() == splits
            ? QStringLiteral("%1 from %2").arg(c["lastSplit"]["split"].asInt()).arg(c["lastSplit"]["window"].asInt())
            : QString();
    };
    const int before = counters()["splits"].asInt();
    m_box->changePageNo(25);  // more than 16 outputs need: refused quietly
    QCOMPARE(m_box->windowCount(), 16);
    m_box->changePageNo(6);  // not synchronised: the grid alone
    QCOMPARE(m_box->grid()->GetShowWndNum(0), 6);
    FancyMessageBox::Instance()->setText(QString());
    m_box->syncCheck()->click();
    QCOMPARE(DeviceTest::toast(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(lastSplit(before + 1), QString("8 from 0"), 30000);
    QCOMPARE(m_box->grid()->GetShowWndNum(0), 6);
    m_box->changePageNo(9);
    QTRY_COMPARE_WITH_TIMEOUT(lastSplit(before + 2), QString("9 from 0"), 30000);
    // A maximised window shows alone; restored, the split comes back.
    m_box->onShowModeChanged(m_box->grid()->GetWnd(3), 2);
    QTRY_COMPARE_WITH_TIMEOUT(lastSplit(before + 3), QString("1 from 3"), 30000);
    m_box->onShowModeChanged(m_box->grid()->GetWnd(3), 0);
    QTRY_COMPARE_WITH_TIMEOUT(lastSplit(before + 4), QString("9 from 0"), 30000);
    m_box->syncCheck()->click();
    m_box->changePageNo(16);
    QCOMPARE(m_box->grid()->GetShowWndNum(0), 16);
}

void TestDecoderDevsim::previewPlaysTheOutput()
{
    QVERIFY(m_box);
    const int output = 5;
    m_box->grid()->SetActiveWnd(output);
    QAction preview;
    preview.setData(2);
    m_box->onRightAction(&preview);
    long device = 0;
    int channel = -1;
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->getWndChannelInfo(CDecoderDisplayBox::FirstPlayWindow + output, &device,
                                                          &channel) > 0,
                             30000);
    QCOMPARE(device, long(m_dec));
    QCOMPARE(channel, output);
    QTRY_VERIFY_WITH_TIMEOUT(counters()["liveStreamsActive"].asInt() >= 1, 30000);
    QAction closeAll;
    closeAll.setData(4);
    m_box->onRightAction(&closeAll);
    QTRY_COMPARE_WITH_TIMEOUT(counters()["liveStreamsActive"].asInt(), 0, 30000);
}

// The frameless box has the skin's close button in its title bar, which
// carries no text; it goes with its page and does not come back with it.
void TestDecoderDevsim::displayBoxClosesAndHidesWithThePage()
{
    QVERIFY(m_box && m_box->isVisible());
    auto *title = m_box->findChild<CDialogTitle *>();
    QVERIFY(title);
    QCOMPARE(title->title(), QString());
    QToolButton *close = title->closeButton();
    QVERIFY(close->isVisible());
    QVERIFY(!close->icon().isNull());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!m_box->isVisible());

    m_page->onShowDecoderDisplay(m_dec);
    QVERIFY(m_box->isVisible());
    m_page->hide();
    QVERIFY(!m_box->isVisible());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QVERIFY(!m_box->isVisible());
}

void TestDecoderDevsim::galleryPage()
{
    QVERIFY(m_box);
    const QString folder = KitTest::galleryFolder();
    QCOMPARE(KitTest::saveGalleryPicture(m_box, folder, "CDecoderDisplayBox"), QString());
    m_box->hide();

    DeviceTest::whenModal<CInputDialog>([](CInputDialog *dialog) { dialog->accept(); });
    QTest::mouseClick(m_page->newButton(), Qt::LeftButton);
    for (auto [id, name, at] : {std::tuple{m_dec, "Wall decoder", QPointF(80, 60)},
                                std::tuple{m_dec2, "Lobby decoder", QPointF(260, 60)}}) {
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
        event.setScenePos(at);
        std::unique_ptr<QMimeData> mime(modelDrag({decoderItem(id, name)}));
        event.setMimeData(mime.get());
        QCoreApplication::sendEvent(m_page->scene(), &event);
    }
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    QCOMPARE(m_page->scene()->decoderItems().size(), 2);
    QCOMPARE(KitTest::saveGalleryPicture(m_page, folder, "CDecCofingPanel"), QString());
    // The wall shows from its origin, so both rectangles are in view.
    QCOMPARE(m_page->view()->mapFromScene(QPointF(80, 60)), QPoint(80, 60));
}

// A scheme loaded after a decoder went offline shows that decoder grey: no
// disconnect signal comes for it any more.
void TestDecoderDevsim::loadedSchemeShowsEachDecodersState()
{
    Json::Value away;
    away["seconds"] = 600;
    QCOMPARE(m_sim.control("offline", "dec2", away)["status"].asInt(), 0);
    Tavrin_DeviceInfo info;
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->getDeviceInfo(m_dec2, &info) == 1 && info.LoginHandle <= 0, 30000);
    delete m_page;
    m_box = nullptr;
    m_page = new CDecCofingPanel; // as after a restart: the saved scheme loads
    const struct
    {
        int decoder;
        QRgb colour;
    } expected[] = {{m_dec, CDecoderItem::ConnectedColor}, {m_dec2, CDecoderItem::DisconnectedColor}};
    for (const auto &row : expected) {
        QVERIFY(m_page->scene()->itemOf(row.decoder));
        QCOMPARE(m_page->scene()->itemOf(row.decoder)->statusColor(), row.colour);
    }
}

QTEST_MAIN(TestDecoderDevsim)
#include "TestDecoderDevsim.moc"
