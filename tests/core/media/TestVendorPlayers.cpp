// The decode channel's Hikvision (2) and Dahua (3) players, fed with real
// H.264 and drawing into offscreen windows: what each player answers.
#include "CDecodeSoftChannel.h"
#include "DhPlay.h"
#include "EncodedTestVideo.h"
#include "VendorDeviceHarness.h"

#include <QWidget>
#include <QtTest>

using namespace tavrin;

namespace {

constexpr unsigned char HikHeader[40] = {
    0x34, 0x48, 0x4B, 0x48, 0xFE, 0xB3, 0xD0, 0xD6, 0x08, 0x03, 0x04, 0x20, 0x00, 0x00, 0x00, 0x00,
    0x03, 0x10, 0x01, 0x10, 0x01, 0x10, 0x10, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x60, 0x01, 0x20, 0x01,
    0x11, 0x10, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00};

enum Check { Region, PictureSize, Sound, Colour, Volume };

} // namespace

class TestVendorPlayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playersAnswer_data();
    void playersAnswer();

private:
    QList<EncodedFrame> m_frames;
};

void TestVendorPlayers::initTestCase()
{
    m_frames = encodeTestVideo(320, 180, 30, 10);
    QVERIFY(!m_frames.isEmpty());
}

void TestVendorPlayers::playersAnswer_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("check");
    QTest::addColumn<QRect>("region"); // points in the 8192 space; invalid: enable off
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QRect>("shown");  // the picture rectangle the player was given
    const QRect off;
    QTest::newRow("Dahua region off at (0,0)-(8192,8192) is the whole picture")
        << 3 << int(Region) << QRect(QPoint(0, 0), QPoint(8192, 8192)) << true << QRect(QPoint(0, 0), QPoint(320, 180));
    QTest::newRow("Dahua region off elsewhere shows no region")
        << 3 << int(Region) << QRect(QPoint(0, 0), QPoint(4096, 4096)) << false << QRect(QPoint(0, 0), QPoint(0, 0));
    QTest::newRow("Dahua region on is scaled to the picture")
        << 3 << int(Region) << QRect(QPoint(2048, 2048), QPoint(6144, 6144)) << true
        << QRect(QPoint(80, 45), QPoint(240, 135));
    QTest::newRow("Dahua picture size") << 3 << int(PictureSize) << off << true << QRect(QPoint(0, 0), QPoint(320, 180));
    QTest::newRow("Dahua sound") << 3 << int(Sound) << off << true << QRect();
    QTest::newRow("Dahua colour") << 3 << int(Colour) << off << true << QRect();
    QTest::newRow("Dahua volume") << 3 << int(Volume) << off << true << QRect();
    QTest::newRow("Hikvision never reports a picture size") << 2 << int(PictureSize) << off << false << QRect();
    QTest::newRow("Hikvision sound") << 2 << int(Sound) << off << false << QRect();
    QTest::newRow("Hikvision colour") << 2 << int(Colour) << off << false << QRect();
    QTest::newRow("Hikvision volume") << 2 << int(Volume) << off << false << QRect();
}

void TestVendorPlayers::playersAnswer()
{
    QFETCH(int, vendor);
    QFETCH(int, check);
    QFETCH(QRect, region);
    QFETCH(bool, answer);
    QFETCH(QRect, shown);
    static int nextPort = 40;
    const int port = nextPort++;
    QWidget window;
    window.resize(160, 90);
    window.show();
    CDecodeSoftChannel channel(port);
    channel.SetWindow(window.winId());
    QVERIFY(channel.OpenStream(0, vendor, true));
    QVERIFY(channel.Play(0));
    if (vendor == 2)
        QVERIFY(channel.InputData(0, HikHeader, 40, 1, 0, 0, 0));
    for (const EncodedFrame &f : m_frames)
        QVERIFY(channel.InputData(0, reinterpret_cast<const uint8_t *>(f.data.constData()), int(f.data.size()), 2, 0,
                                  0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::paintedPixels(window) > 100, 30000);

    switch (Check(check)) {
    case Region: {
        DecodeRegion r;
        r.left = region.left();
        r.top = region.top();
        r.right = region.right();
        r.bottom = region.bottom();
        r.enable = region == QRect(QPoint(2048, 2048), QPoint(6144, 6144)) ? 1 : 0;
        channel.SetDisplayRegion(r);
        DhPlay_Rect given {};
        int enable = -1;
        QVERIFY(DhPlay_GetDisplayRegion(port, 0, &given, &enable));
        QCOMPARE(enable == 1, answer);
        QCOMPARE(QRect(QPoint(given.left, given.top), QPoint(given.right, given.bottom)), shown);
        break;
    }
    case PictureSize: {
        int width = 0, height = 0;
        QCOMPARE(channel.GetPictureSize(0, &width, &height), answer);
        if (answer)
            QCOMPARE(QSize(width, height), QSize(shown.right(), shown.bottom()));
        break;
    }
    case Sound:
        QCOMPARE(channel.SoundOn(0), answer);
        QCOMPARE(channel.SoundOff(0), answer);
        break;
    case Colour: {
        int b = 0, c = 0, s = 0, h = 0;
        QCOMPARE(channel.SetColor(0, 70, 60, 50, 40), answer);
        QCOMPARE(channel.GetColor(0, &b, &c, &s, &h), answer);
        if (answer)
            QCOMPARE(QList<int>({b, c, s, h}), QList<int>({70, 60, 50, 40}));
        break;
    }
    case Volume:
        QCOMPARE(channel.SetVolume(0, 0x1234), answer);
        QCOMPARE(channel.GetVolume(0), answer ? 0x1234 : 0);
        break;
    }
    QVERIFY(channel.Stop(0, 0));
    QVERIFY(channel.CloseStream(0));
}

QTEST_MAIN(TestVendorPlayers)
#include "TestVendorPlayers.moc"
