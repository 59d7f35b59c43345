// The colour panel's hue turns the colours of the picture the operator sees:
// a simulated camera's test picture, decoded by a decode channel into a window.
#include "CDecodeChannelManager.h"
#include "CDecodeSoftChannel.h"
#include "CDevSim.h"
#include "CSimDevice.h"
#include "Hexalon.h"

#include <QImage>
#include <QWidget>
#include <QtTest>
#include <cmath>

using namespace tavrin;

namespace {

constexpr int DefaultHue = 64;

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

} // namespace

class TestPictureHue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hueTurnsThePictureColoursAndComesBack();

private:
    std::unique_ptr<devsim::CDevSim> m_sim;
    long m_login = 0;
};

void TestPictureHue::initTestCase()
{
    devsim::CSimConfig config;
    std::string error;
    QVERIFY(config.addDeviceDescription("id=cam,channels=1,address=127.0.0.1,port=0", &error));
    m_sim = std::make_unique<devsim::CDevSim>(config);
    QVERIFY2(m_sim->start(&error), error.c_str());
    Hexalon_Init(nullptr, nullptr);
    HexalonDeviceInfo info {};
    int code = 0;
    m_login = Hexalon_Login("127.0.0.1", m_sim->device(0)->port(), "admin", "", &info, &code);
    QVERIFY2(m_login > 0, qPrintable(QString::number(code)));
    QVERIFY(CDecodeChannelManager::Instance()->SetChannelCount(448));
}

void TestPictureHue::cleanupTestCase()
{
    if (m_login > 0)
        Hexalon_Logout(m_login);
    Hexalon_Cleanup();
    m_sim.reset();
}

void TestPictureHue::hueTurnsThePictureColoursAndComesBack()
{
    QWidget window;
    window.resize(240, 136);
    window.show();
    CDecodeChannel *channel = CDecodeChannelManager::Instance()->GetChannel(6);
    channel->SetWindow(window.winId());
    QVERIFY(channel->OpenStream(0, 0, true));
    QVERIFY(channel->Play(0));
    const long stream = Hexalon_RealPlay(m_login, 0, 0, onStreamData, channel);
    QVERIFY(stream > 0);
    const QRgb background = window.grab().toImage().pixel(0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(window.grab().toImage().pixel(120, 68) != background, 15000);

    // The test picture is tinted; a grey one would not show a hue.
    const QPointF original = tint(window);
    QVERIFY2(std::hypot(original.x(), original.y()) > 8, qPrintable(QString("%1 %2").arg(original.x()).arg(original.y())));

    // A quarter turn moves the tint; half a turn (0 or 128) gives its opposite.
    QVERIFY(channel->SetColor(0, 64, 64, 64, DefaultHue + 32));
    QTRY_VERIFY_WITH_TIMEOUT(distance(tint(window), original) > std::hypot(original.x(), original.y()), 5000);
    QVERIFY(channel->SetColor(0, 64, 64, 64, 0));
    QTRY_VERIFY_WITH_TIMEOUT(distance(tint(window), -original) < 4, 5000);
    QVERIFY(channel->SetColor(0, 64, 64, 64, 128));
    QTRY_VERIFY_WITH_TIMEOUT(distance(tint(window), -original) < 4, 5000);

    // Back at the default the picture has its own colours again.
    QVERIFY(channel->SetColor(0, 64, 64, 64, DefaultHue));
    QTRY_VERIFY_WITH_TIMEOUT(distance(tint(window), original) < 2, 5000);
    int brightness = 0, contrast = 0, saturation = 0, hue = 0;
    QVERIFY(channel->GetColor(0, &brightness, &contrast, &saturation, &hue));
    QCOMPARE(hue, DefaultHue);

    Hexalon_StopRealPlay(stream);
    QVERIFY(channel->Stop(0, 0));
    QVERIFY(channel->CloseStream(0));
}

QTEST_MAIN(TestPictureHue)
#include "TestPictureHue.moc"
