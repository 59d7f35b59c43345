// Live streams of the device simulator decoded by the decode channels, as
// the live view will run them, and the colour panel's hue on the picture.
#include "CDecodeChannelManager.h"
#include "CDecodeSoftChannel.h"
#include "CDevSim.h"
#include "CSimDevice.h"
#include "Hexalon.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <cmath>

using namespace tavrin;

namespace {

void onStreamData(long, int, const unsigned char *data, int length, void *user)
{
    static_cast<CDecodeChannel *>(user)->InputData(0, data, length, 0, 0, 0, 0);
}

// The picture's mean colour apart from its brightness: mean red and blue
// less green, over the whole window.
QPointF tint(QWidget &window)
{
    const QImage image = window.grab().toImage();
    double red = 0, blue = 0;
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) - qGreen(p);
            blue += qBlue(p) - qGreen(p);
            ++count;
        }
    return count ? QPointF(red / count, blue / count) : QPointF();
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

int paintedPixels(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width() - 8; x += 4)
            count += image.pixel(x, y) != background;
    return count;
}

} // namespace

class TestDecodeDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void h264AndH265ChannelsArePaintedAndRecorded();
    void hueTurnsThePictureColoursAndComesBack();

private:
    std::unique_ptr<devsim::CDevSim> m_sim;
    long m_login = 0;
    QTemporaryDir m_dir;
};

void TestDecodeDevsim::initTestCase()
{
    devsim::CSimConfig config;
    std::string error;
    QVERIFY(config.addDeviceDescription("id=cam,channels=2,h265=1,address=127.0.0.1,port=0", &error));
    m_sim = std::make_unique<devsim::CDevSim>(config);
    QVERIFY2(m_sim->start(&error), error.c_str());
    Hexalon_Init(nullptr, nullptr);
    HexalonDeviceInfo info {};
    int code = 0;
    m_login = Hexalon_Login("127.0.0.1", m_sim->device(0)->port(), "admin", "", &info, &code);
    QVERIFY2(m_login > 0, qPrintable(QString::number(code)));
    QVERIFY(CDecodeChannelManager::Instance()->SetChannelCount(448));
}

void TestDecodeDevsim::cleanupTestCase()
{
    if (m_login > 0)
        Hexalon_Logout(m_login);
    Hexalon_Cleanup();
    m_sim.reset();
}

void TestDecodeDevsim::h264AndH265ChannelsArePaintedAndRecorded()
{
    QWidget windows[2];
    CDecodeChannel *channels[2];
    long streams[2];
    const QString avi = m_dir.filePath("manual.avi");
    for (int i = 0; i < 2; ++i) {
        windows[i].resize(200, 120);
        windows[i].show();
        channels[i] = CDecodeChannelManager::Instance()->GetChannel(3 + i);
        channels[i]->SetWindow(windows[i].winId());
        QVERIFY(channels[i]->OpenStream(0, 0, true));
        QVERIFY(channels[i]->Play(0));
    }
    QVERIFY(channels[0]->StartPlayerRecord(0, 1, avi.toLocal8Bit().constData(), 0));
    for (int i = 0; i < 2; ++i) {
        streams[i] = Hexalon_RealPlay(m_login, i, 0, onStreamData, channels[i]);
        QVERIFY(streams[i] > 0);
    }
    for (int i = 0; i < 2; ++i) {
        int w = 0, h = 0;
        QTRY_VERIFY_WITH_TIMEOUT(channels[i]->GetPictureSize(0, &w, &h), 30000);
        QCOMPARE(QSize(w, h), QSize(640, 360));
        QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(windows[i]) > 100, 30000);
    }
    QTest::qWait(1500); // a little more than a second of video in the recording
    for (int i = 0; i < 2; ++i)
        Hexalon_StopRealPlay(streams[i]);
    QVERIFY(channels[0]->StopPlayerRecord(0));
    for (CDecodeChannel *ch : channels) {
        QVERIFY(ch->Stop(0, 0));
        QVERIFY(ch->CloseStream(0));
    }

    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,width,height", "-of", "csv=p=0", avi});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(probe.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), QString("h264,640,360"));
}

// The colour panel's hue turns the colours the operator sees.
void TestDecodeDevsim::hueTurnsThePictureColoursAndComesBack()
{
    constexpr int DefaultHue = 64;
    QWidget window;
    window.resize(240, 136);
    window.show();
    CDecodeChannel *channel = CDecodeChannelManager::Instance()->GetChannel(6);
    channel->SetWindow(window.winId());
    QVERIFY(channel->OpenStream(0, 0, true));
    QVERIFY(channel->Play(0));
    const long stream = Hexalon_RealPlay(m_login, 0, 0, onStreamData, channel);
    QVERIFY(stream > 0);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(window) > 100, 30000);

    // The test picture is tinted; a grey one would not show a hue.
    const QPointF original = tint(window);
    const double strength = std::hypot(original.x(), original.y());
    QVERIFY2(strength > 8, qPrintable(QString("%1 %2").arg(original.x()).arg(original.y())));

    // A quarter turn moves the tint; half a turn (0 or 128) gives its opposite.
    QVERIFY(channel->SetColor(0, 64, 64, 64, DefaultHue + 32));
    QTRY_VERIFY_WITH_TIMEOUT(distance(tint(window), original) > strength, 30000);
    for (int halfTurn : {0, 128}) {
        QVERIFY(channel->SetColor(0, 64, 64, 64, halfTurn));
        QTRY_VERIFY_WITH_TIMEOUT(distance(tint(window), -original) < 4, 30000);
    }

    // Back at the default the picture has its own colours again.
    QVERIFY(channel->SetColor(0, 64, 64, 64, DefaultHue));
    QTRY_VERIFY_WITH_TIMEOUT(distance(tint(window), original) < 2, 30000);
    int brightness = 0, contrast = 0, saturation = 0, hue = 0;
    QVERIFY(channel->GetColor(0, &brightness, &contrast, &saturation, &hue));
    QCOMPARE(hue, DefaultHue);

    Hexalon_StopRealPlay(stream);
    QVERIFY(channel->Stop(0, 0));
    QVERIFY(channel->CloseStream(0));
}

QTEST_MAIN(TestDecodeDevsim)
#include "TestDecodeDevsim.moc"
