#include "AlawVoiceEncoder.h"
#include "CGlobalLogic.h"
#include "CSetSoundPlayType.h"
#include "CVoiceAudioPort.h"
#include "ConfigPageHarness.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"
#include "VideoDetectTestRecords.h"

#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <memory>

using namespace VideoDetectTestRecords;

namespace {

constexpr long kDevice = 14;
constexpr int kMicSamples = 1600; // the fake microphone's loop: 0.2 s

// The player calls of the voice dialog, watched: deliveries counted on the
// way to the dialog, frames fed to the talk port kept. Forwarding goes to
// the real player (the file-backed microphone); without it nothing starts.
class WatchingPort : public CVoiceAudioPort
{
public:
    bool forward = true;
    std::atomic<int> deliveries{0};
    std::atomic<int> captureCloses{0};
    std::atomic<int> talkOpens{0};
    std::atomic<int> talkCloses{0};

    int openAudioRecord(AudioDataCallback callback, int bits, int rate, int bytes, int reserved, void *user,
                        int kind) override
    {
        m_target = callback;
        m_targetUser = user;
        if (!forward)
            return 1;
        return CVoiceAudioPort::openAudioRecord(&WatchingPort::relay, bits, rate, bytes, reserved, this, kind);
    }
    int closeAudioRecord(int kind) override
    {
        ++captureCloses;
        return forward ? CVoiceAudioPort::closeAudioRecord(kind) : 1;
    }
    int openTalk(int port, bool open) override
    {
        ++(open ? talkOpens : talkCloses);
        return forward ? CVoiceAudioPort::openTalk(port, open) : 1;
    }
    int inputAudioData(int port, const char *data, int length) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_frames << QPair<int, QByteArray>(port, QByteArray(data, length));
        }
        return forward ? CVoiceAudioPort::inputAudioData(port, data, length) : 1;
    }
    QList<QPair<int, QByteArray>> frames()
    {
        QMutexLocker lock(&m_mutex);
        return m_frames;
    }

private:
    static void relay(const char *data, int length, void *user)
    {
        auto *self = static_cast<WatchingPort *>(user);
        ++self->deliveries;
        self->m_target(data, length, self->m_targetUser);
    }

    AudioDataCallback m_target = nullptr;
    void *m_targetUser = nullptr;
    QMutex m_mutex;
    QList<QPair<int, QByteArray>> m_frames;
};

// One period of 250 Hz at 8000 samples a second, loud enough to use every segment.
QByteArray micPcm()
{
    QByteArray pcm(kMicSamples * 2, '\0');
    auto *samples = reinterpret_cast<int16_t *>(pcm.data());
    for (int i = 0; i < kMicSamples; ++i)
        samples[i] = int16_t(std::lround(32000 * std::sin(2 * M_PI * 250 * i / 8000.0)));
    return pcm;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int quantisationStep(uint8_t code)
{
    const int segment = ((code ^ 0x55) >> 4) & 0x7;
    return segment <= 1 ? 16 : 1 << (segment + 3);
}

} // namespace

// The custom alarm voice dialog: the encoder against Python's G.711, the
// recording through the player's file-backed microphone (its limit and the
// remaining seconds), the playback frames on the talk port, the upload's
// result toasts, and the motion page that owns the dialog going away
// during a recording.
class TestAlarmVoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void encoderAgainstPythonG711();
    void remainingSecondsFollowTheBytes_data();
    void remainingSecondsFollowTheBytes();
    void fullRecordingStopsItselfAndDecodes();
    void testPlaysTheFileOnTheTalkPort_data();
    void testPlaysTheFileOnTheTalkPort();
    void sendShowsTheResult_data();
    void sendShowsTheResult();
    void pageGoesAwayDuringARecording();

private:
    CSetSoundPlayType *makeDialog();

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    WatchingPort m_port;
    QString m_mic;
    std::unique_ptr<CSetSoundPlayType> m_dialog;
};

void TestAlarmVoice::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    m_mic = m_appDir.file("mic.pcm");
    QFile mic(m_mic);
    QVERIFY(mic.open(QIODevice::WriteOnly));
    mic.write(micPcm());
    mic.close();
    qputenv("TAVRIN_FAKE_MIC", m_mic.toLocal8Bit());
    CVoiceAudioPort::setInstance(&m_port);
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
}

void TestAlarmVoice::cleanupTestCase()
{
    m_dialog.reset();
    ConfigPageHarness::closeContainer();
    CVoiceAudioPort::setInstance(nullptr);
    qunsetenv("TAVRIN_FAKE_MIC");
}

void TestAlarmVoice::init()
{
    m_port.forward = true;
    FancyMessageBox::Instance()->setText(QString());
    m_transport.saves.clear();
    QFile::remove(m_appDir.file("customAlarmVoice.pcm"));
}

void TestAlarmVoice::cleanup()
{
    m_dialog.reset();
}

CSetSoundPlayType *TestAlarmVoice::makeDialog()
{
    m_dialog = std::make_unique<CSetSoundPlayType>(nullptr);
    m_dialog->show();
    return m_dialog.get();
}

void TestAlarmVoice::encoderAgainstPythonG711()
{
    QByteArray codes(65536, '\0');
    for (int x = -32768; x <= 32767; ++x)
        codes[x + 32768] = char(AlawVoiceEncoder::encodeSample(int16_t(x)));
    QCOMPARE(uint8_t(codes[32768]), uint8_t(0xD5));
    QCOMPARE(codes[0], codes[1]); // -32768 codes as -32767
    QCOMPARE(uint8_t(codes[0]), uint8_t(codes[65535] & 0x7F));
    const QString path = m_appDir.file("codes.bin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(codes);
    file.close();
    QProcess python;
    python.start("python3", {KitTest::sourceDir() + QStringLiteral("/tests/gui/devconfig/alaw_check.py"), path});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QString("ok"));
}

void TestAlarmVoice::remainingSecondsFollowTheBytes_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("result");
    QTest::newRow("1") << 1 << "5" << 0;
    QTest::newRow("409") << 409 << "5" << 0;
    QTest::newRow("410") << 410 << "4" << 0;
    QTest::newRow("8601") << 8601 << "4" << 0;
    QTest::newRow("8602") << 8602 << "3" << 0;
    QTest::newRow("16793") << 16793 << "3" << 0;
    QTest::newRow("16794") << 16794 << "2" << 0;
    QTest::newRow("24986") << 24986 << "1" << 0;
    QTest::newRow("33177") << 33177 << "1" << 0;
    QTest::newRow("33178") << 33178 << "0" << 0;
    QTest::newRow("40960") << 40960 << "0" << 0;
    QTest::newRow("past the limit") << 40961 << "5" << -3;
}

// One delivery of that many samples (most of them far past the 2048 of the
// encode buffer): written whole and encoded sample by sample, or refused
// whole past the limit, which also ends the recording.
void TestAlarmVoice::remainingSecondsFollowTheBytes()
{
    QFETCH(int, bytes);
    QFETCH(QString, shown);
    QFETCH(int, result);
    m_port.forward = false;
    CSetSoundPlayType *dialog = makeDialog();
    QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
    QVERIFY(dialog->isRecording());
    QVERIFY(!dialog->btnStart->isEnabled() && dialog->btnStop->isEnabled());
    QVector<int16_t> samples(bytes);
    for (int i = 0; i < bytes; ++i)
        samples[i] = int16_t((i * 2654435761U) >> 16);
    QCOMPARE(dialog->appendDelivery(reinterpret_cast<const char *>(samples.constData()), bytes * 2), result);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->labelTime->text(), shown, 30000);
    if (result == 0) {
        QByteArray expected(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
            expected[i] = char(AlawVoiceEncoder::encodeSample(samples[i]));
        QCOMPARE(readFile(dialog->voicePath()), expected);
        QTest::mouseClick(dialog->btnStop, Qt::LeftButton);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRecording(), 30000);
        QCOMPARE(readFile(dialog->voicePath()).size(), 0);
    }
    QVERIFY(dialog->btnStart->isEnabled());
    QCOMPARE(dialog->labelTime->text(), QString("5"));
}

// Through the player's file-backed microphone: 256 deliveries of 320 bytes
// fill the 40960 bytes, the next ends the recording; FFmpeg decodes the
// file as A-law close to what the microphone gave.
void TestAlarmVoice::fullRecordingStopsItselfAndDecodes()
{
    CSetSoundPlayType *dialog = makeDialog();
    QSignalSpy remaining(dialog, &CSetSoundPlayType::updateTimeLimit);
    m_port.deliveries = 0;
    m_port.captureCloses = 0;
    QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
    QVERIFY(dialog->isRecording());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRecording(), 30000);
    QCOMPARE(m_port.captureCloses.load(), 1);
    QVERIFY(m_port.deliveries >= 257);
    QCOMPARE(remaining.size(), 256);
    QCOMPARE(remaining.last().at(0).toInt(), 0);
    QCOMPARE(dialog->labelTime->text(), QString("5"));
    const QByteArray voice = readFile(dialog->voicePath());
    QCOMPARE(voice.size(), CSetSoundPlayType::kMaxBytes);
    const QString decodedPath = m_appDir.file("decoded.raw");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "alaw", "-ar", "8000", "-ac", "1", "-i", dialog->voicePath(),
                            "-f", "s16le", "-acodec", "pcm_s16le", decodedPath});
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
    const QByteArray decoded = readFile(decodedPath);
    QCOMPARE(decoded.size(), 2 * CSetSoundPlayType::kMaxBytes);
    const QByteArray mic = micPcm();
    const auto *source = reinterpret_cast<const int16_t *>(mic.constData());
    const auto *heard = reinterpret_cast<const int16_t *>(decoded.constData());
    for (int i = 0; i < CSetSoundPlayType::kMaxBytes; ++i) {
        const int x = source[i % kMicSamples];
        QVERIFY2(std::abs(heard[i] - x) <= quantisationStep(uint8_t(voice[i])), qPrintable(QString::number(i)));
    }
}

void TestAlarmVoice::testPlaysTheFileOnTheTalkPort_data()
{
    QTest::addColumn<int>("fileBytes"); // -1: no file
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("toast");
    QTest::newRow("six frames and a tail") << 1000 << 6 << "";
    QTest::newRow("shorter than a frame") << 100 << 0 << "";
    QTest::newRow("no recording") << -1 << 0 << "Open Audio Fail";
}

// Frames of 168 bytes, the audio head and 160 bytes of the file each, on
// port 499, every 20 ms; the tail shorter than a frame is not played.
void TestAlarmVoice::testPlaysTheFileOnTheTalkPort()
{
    QFETCH(int, fileBytes);
    QFETCH(int, frames);
    QFETCH(QString, toast);
    QByteArray content(std::max(fileBytes, 0), '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 13 + 7);
    const QString voice = m_appDir.file("customAlarmVoice.pcm");
    if (fileBytes >= 0) {
        QFile file(voice);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const int before = int(m_port.frames().size());
    const int opens = m_port.talkOpens;
    CSetSoundPlayType *dialog = makeDialog();
    QTest::mouseClick(dialog->btnTest, Qt::LeftButton);
    if (!toast.isEmpty()) {
        QCOMPARE(FancyMessageBox::Instance()->text(), toast);
        QVERIFY(!dialog->isTesting());
        QCOMPARE(m_port.talkOpens.load(), opens);
        return;
    }
    QVERIFY(dialog->isTesting());
    QVERIFY(!dialog->btnSend->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isTesting(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->btnSend->isEnabled(), 30000);
    QCOMPARE(m_port.talkCloses.load(), m_port.talkOpens.load());
    const QList<QPair<int, QByteArray>> fed = m_port.frames().mid(before);
    QCOMPARE(fed.size(), frames);
    const QByteArray head = QByteArray::fromHex("000001FA0E02A000");
    for (int k = 0; k < fed.size(); ++k) {
        QCOMPARE(fed[k].first, CSetSoundPlayType::kTalkPort);
        QCOMPARE(fed[k].second.size(), 168);
        QCOMPARE(fed[k].second.left(8), head);
        QCOMPARE(fed[k].second.mid(8), content.mid(160 * k, 160));
    }
}

void TestAlarmVoice::sendShowsTheResult_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("toast");
    QTest::newRow("uploaded") << 1 << 0 << QByteArray("[3]") << "Save Success !";
    QTest::newRow("over the limit") << -103 << 0 << QByteArray("[3]") << "Save Fail OverLimit";
    QTest::newRow("no file") << -109 << 2 << QByteArray() << "Save Fail NotFile";
    QTest::newRow("connection") << -3 << 0 << QByteArray("[3]") << "Save Fail ConnectError";
    QTest::newRow("unknown") << -117 << 0 << QByteArray("[3]") << "Save Fail UnKnowError";
    QTest::newRow("other") << -7 << 0 << QByteArray("[3]") << "Save Fail nError = -7";
}

// The channel text names the bound channel (none for a camera); the result
// comes back from the transport as a toast.
void TestAlarmVoice::sendShowsTheResult()
{
    QFETCH(int, result);
    QFETCH(int, deviceType);
    QFETCH(QByteArray, sent);
    QFETCH(QString, toast);
    CSetSoundPlayType *dialog = makeDialog();
    dialog->setDeviceInfo(kDevice, 3, deviceType == 2);
    m_transport.setSaveResult(CSetSoundPlayType::kUploadCommand, result);
    QTest::mouseClick(dialog->btnSend, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(m_transport.saves.last().command, 346);
    QCOMPARE(m_transport.saves.last().channel, 3);
    QCOMPARE(m_transport.saves.last().bytes, sent);
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), toast, 30000);
    // Another command's answer is not the upload's.
    FancyMessageBox::Instance()->setText(QString());
    m_transport.saved(kDevice, 3, 47, 1);
    QCOMPARE(FancyMessageBox::Instance()->text(), QString());
}

// The page owns its sound dialog: going away while a recording runs (the
// dialog closed with Escape) stops the capture before the dialog goes.
void TestAlarmVoice::pageGoesAwayDuringARecording()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = {186};
    CVDMotionDetect *page =
        ConfigPageHarness::showOwn<CVDMotionDetect>(m_transport, device, kChannel, motionRecord(Mode::Region))
            .release();
    QVERIFY(page);
    QVERIFY(page->btnSetSound->isVisible());
    m_port.captureCloses = 0;
    QTimer::singleShot(0, [page] {
        CSetSoundPlayType *dialog = page->soundDialog();
        QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(page->btnSetSound, Qt::LeftButton);
    CSetSoundPlayType *dialog = page->soundDialog();
    QVERIFY(dialog && !dialog->isVisible());
    QVERIFY(dialog->isRecording());
    const QString voice = dialog->voicePath();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(voice).size() >= 1600, 30000);
    delete page;
    QCOMPARE(m_port.captureCloses.load(), 1);
    QVERIFY(QFileInfo(voice).size() <= CSetSoundPlayType::kMaxBytes);
}

QTEST_MAIN(TestAlarmVoice)
#include "TestAlarmVoice.moc"
