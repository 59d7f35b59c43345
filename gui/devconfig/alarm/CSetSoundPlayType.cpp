#include "CSetSoundPlayType.h"

#include "AlawVoiceEncoder.h"
#include "AppPaths.h"
#include "CDeviceConfigTransport.h"
#include "CMyThread.h"
#include "CVoiceAudioPort.h"
#include "FancyMessageBox.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kDialogWidth = 394;
constexpr int kDialogHeight = 293;
constexpr int kBitsPerSample = 16;
constexpr int kSampleRate = 8000;
constexpr int kBytesPerDelivery = 320;
constexpr int kCaptureKind = 0;
constexpr int kFramePause = 20; // ms: one frame of 160 samples at 8000 a second
constexpr int kFullSeconds = 5;
const char *const kVoiceFile = "customAlarmVoice.pcm";
// The player's audio frame head: start code, audio kind, A-law, then the
// payload length (little-endian).
constexpr unsigned char kFrameStart[] = {0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02};

QString failureReason(int result)
{
    switch (result) {
    case -103: return CSetSoundPlayType::tr("OverLimit");
    case -109: return CSetSoundPlayType::tr("NotFile");
    case -1:
    case -101:
    case -117:
    case -515: return CSetSoundPlayType::tr("UnKnowError");
    case -3: return CSetSoundPlayType::tr("ConnectError");
    default: return CSetSoundPlayType::tr("nError = %1").arg(result);
    }
}

} // namespace

CSetSoundPlayType::CSetSoundPlayType(QWidget *parent)
    : CBoxDialog(QStringLiteral("PeriodSettingDlg"), parent),
      m_path(QDir(AppPaths::appDir()).filePath(QLatin1String(kVoiceFile))), m_worker(new CMyThread(this))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Sound Set"));
    resize(kDialogWidth, kDialogHeight);
    createWidgets();
    createLayout();
    QMetaObject::connectSlotsByName(this);
    // Queued always: the capture may call the handler on the GUI thread
    // itself, and a stop from inside the player's own delivery must wait
    // until that delivery has returned.
    connect(this, &CSetSoundPlayType::stopRecordAudio, this, &CSetSoundPlayType::on_btnStop_clicked,
            Qt::QueuedConnection);
    connect(this, &CSetSoundPlayType::stopTestRecord, this, &CSetSoundPlayType::on_btnStop_clicked,
            Qt::QueuedConnection);
    connect(this, &CSetSoundPlayType::updateTimeLimit, this, &CSetSoundPlayType::onUpdateLabelTimeLimit,
            Qt::QueuedConnection);
    connect(CDeviceConfigTransport::instance(), &CDeviceConfigTransport::deviceConfigSaved, this,
            &CSetSoundPlayType::onDeviceConfigSaved);
    m_worker->setCallback(&CSetSoundPlayType::playbackLoop, reinterpret_cast<intptr_t>(this));
    for (QPushButton *button : {btnStart, btnStop, btnTest, btnSend, btnCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

CSetSoundPlayType::~CSetSoundPlayType()
{
    if (m_recording.exchange(false))
        CVoiceAudioPort::instance()->closeAudioRecord(kCaptureKind);
    m_testing = false;
    stopWorker();
    closeFile();
}

void CSetSoundPlayType::createWidgets()
{
    label = new QLabel(tr("TimeLimite"), this);
    label->setObjectName(QStringLiteral("label"));
    labelTime = new QLabel(QString::number(kFullSeconds), this);
    labelTime->setObjectName(QStringLiteral("labelTime"));
    const auto button = [this](const QString &text, const char *name) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumSize(80, 30);
        return made;
    };
    btnStart = button(tr("StartRecord"), "btnStart");
    btnStop = button(tr("StopRecord"), "btnStop");
    btnTest = button(tr("TestRecord"), "btnTest");
    btnSend = button(tr("SendRecord"), "btnSend");
    btnCancel = button(tr("Cancel"), "btnCancel");
}

void CSetSoundPlayType::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(20);
    grid->setContentsMargins(20, 50, 20, 20);
    grid->addWidget(label, 0, 0);
    grid->addWidget(labelTime, 0, 1);
    grid->addWidget(btnStart, 1, 0);
    grid->addWidget(btnStop, 1, 1);
    grid->addWidget(btnTest, 1, 2);
    grid->addItem(new QSpacerItem(20, 29), 2, 0);
    grid->addItem(new QSpacerItem(20, 29), 2, 1);
    grid->addWidget(btnSend, 2, 2);
    grid->addWidget(btnCancel, 3, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 2);
}

void CSetSoundPlayType::setDeviceInfo(long device, int channel, bool withoutChannel)
{
    m_device = device;
    m_channel = channel;
    m_withoutChannel = withoutChannel;
}

// --- the voice file, under its mutex -------------------------------------------

// An open while the file is open fails and leaves the handle alone.
bool CSetSoundPlayType::openFile(const char *mode)
{
    QMutexLocker lock(&m_fileMutex);
    if (m_file)
        return false;
    m_file = std::fopen(QFile::encodeName(m_path).constData(), mode);
    return m_file != nullptr;
}

void CSetSoundPlayType::closeFile()
{
    QMutexLocker lock(&m_fileMutex);
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

bool CSetSoundPlayType::isFileOpen()
{
    QMutexLocker lock(&m_fileMutex);
    return m_file != nullptr;
}

bool CSetSoundPlayType::writeEncoded(const uint8_t *bytes, int length)
{
    QMutexLocker lock(&m_fileMutex);
    if (!m_file)
        return false;
    const size_t written = std::fwrite(bytes, 1, size_t(length), m_file);
    std::fflush(m_file);
    return written == size_t(length);
}

// The bytes read, or -1 when the file has been closed meanwhile.
int CSetSoundPlayType::readPayload(char *payload)
{
    QMutexLocker lock(&m_fileMutex);
    if (!m_file)
        return -1;
    return int(std::fread(payload, 1, kFramePayload, m_file));
}

// --- recording ------------------------------------------------------------------

void CSetSoundPlayType::on_btnStart_clicked()
{
    if (m_recording)
        return;
    if (!openFile("wb+")) {
        FancyMessageBox::showMessage(tr("Open Audio File Fail"));
        return;
    }
    m_written = 0;
    if (CVoiceAudioPort::instance()->openAudioRecord(&CSetSoundPlayType::onAudioData, kBitsPerSample, kSampleRate,
                                                     kBytesPerDelivery, 0, this, kCaptureKind)
        != 0) {
        m_recording = true;
    } else {
        closeFile();
        FancyMessageBox::showMessage(tr("Open Audio Fail"));
    }
    updateButtons();
}

void CSetSoundPlayType::onAudioData(const char *data, int length, void *user)
{
    if (user)
        static_cast<CSetSoundPlayType *>(user)->appendDelivery(data, length);
}

// A delivery longer than the encode buffer is encoded piece by piece into
// the one fixed buffer (the capture thread allocates nothing), then
// written whole or not at all.
int CSetSoundPlayType::appendDelivery(const char *data, int length)
{
    const int samples = std::max(0, length) / 2;
    if (!isFileOpen())
        return -2;
    if (m_written + samples > kMaxBytes) {
        emit stopRecordAudio();
        return -3;
    }
    uint8_t encoded[kEncodeChunk];
    int16_t chunk[kEncodeChunk];
    for (int done = 0; done < samples;) {
        const int count = std::min(kEncodeChunk, samples - done);
        std::memcpy(chunk, data + 2 * done, size_t(count) * 2);
        AlawVoiceEncoder::encode(chunk, count, encoded);
        if (!writeEncoded(encoded, count)) {
            emit stopRecordAudio();
            return -4;
        }
        done += count;
    }
    m_written += samples;
    emit updateTimeLimit((100 - m_written * 100 / kMaxBytes) / 20);
    return 0;
}

void CSetSoundPlayType::onUpdateLabelTimeLimit(int seconds)
{
    labelTime->setText(QString::number(seconds));
}

void CSetSoundPlayType::on_btnStop_clicked()
{
    if (m_recording.exchange(false))
        CVoiceAudioPort::instance()->closeAudioRecord(kCaptureKind);
    m_testing = false;
    labelTime->setText(QString::number(kFullSeconds));
    closeFile();
    updateButtons();
}

// --- playback -------------------------------------------------------------------

void CSetSoundPlayType::on_btnTest_clicked()
{
    if (m_testing) {
        FancyMessageBox::showMessage(tr("Record exists"));
        return;
    }
    m_testing = true;
    updateButtons();
    const auto fail = [this](const QString &message) {
        closeFile();
        m_testing = false;
        FancyMessageBox::showMessage(message);
        updateButtons();
    };
    if (!openFile("rb+")) {
        fail(tr("Open Audio Fail"));
        return;
    }
    if (CVoiceAudioPort::instance()->openTalk(kTalkPort, true) == 0) {
        fail(tr("OpenDecodeFail"));
        return;
    }
    // A worker that ended by itself has returned already; wait() only reaps it.
    m_worker->wait();
    m_stopWorker = false;
    m_worker->start();
}

QByteArray CSetSoundPlayType::testFrame(const char *payload)
{
    QByteArray frame(reinterpret_cast<const char *>(kFrameStart), int(sizeof kFrameStart));
    frame.append(char(kFramePayload & 0xFF)).append(char(kFramePayload >> 8));
    frame.append(payload, kFramePayload);
    return frame;
}

void CSetSoundPlayType::playbackLoop(intptr_t self)
{
    reinterpret_cast<CSetSoundPlayType *>(self)->playback();
}

// A trailing part shorter than a frame is not played.
void CSetSoundPlayType::playback()
{
    char payload[kFramePayload];
    while (m_testing && !m_stopWorker && isFileOpen()) {
        CMyThread::msleep(kFramePause);
        if (readPayload(payload) < kFramePayload)
            break;
        const QByteArray frame = testFrame(payload);
        CVoiceAudioPort::instance()->inputAudioData(kTalkPort, frame.constData(), int(frame.size()));
    }
    closeFile();
    CVoiceAudioPort::instance()->openTalk(kTalkPort, false);
    emit stopTestRecord();
}

void CSetSoundPlayType::stopWorker()
{
    m_stopWorker = true;
    m_worker->wait();
}

// --- upload ---------------------------------------------------------------------

void CSetSoundPlayType::on_btnSend_clicked()
{
    closeFile();
    const QString text = m_withoutChannel ? QString() : QStringLiteral("[%1]").arg(m_channel);
    const QByteArray bytes = text.toLocal8Bit();
    CDeviceConfigTransport::instance()->setDeviceConfig(m_device, m_channel, kUploadCommand, bytes.constData(),
                                                        int(bytes.size()));
}

// Device and channel are not compared: one upload runs at a time.
void CSetSoundPlayType::onDeviceConfigSaved(long, int, int command, int result)
{
    if (command != kUploadCommand)
        return;
    if (result >= 1)
        FancyMessageBox::showMessage(tr("Save Success !"));
    else
        FancyMessageBox::showMessage(QStringLiteral("%1 %2").arg(tr("Save Fail"), failureReason(result)));
}

void CSetSoundPlayType::on_btnCancel_clicked()
{
    reject();
}

void CSetSoundPlayType::updateButtons()
{
    const bool busy = m_recording || m_testing;
    for (QPushButton *button : {btnStart, btnTest, btnSend, btnCancel})
        button->setEnabled(!busy);
    btnStop->setEnabled(true);
}
