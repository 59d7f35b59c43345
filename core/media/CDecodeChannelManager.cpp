#include "CDecodeChannelManager.h"

#include "AviWriter.h"
#include "CChannelRecorder.h"
#include "CDecodeSoftChannel.h"
#include "CoreLogging.h"
#include "CPlayWindowManager.h"
#include "ClientMessage.h"
#include "Clock.h"

#include <QDateTime>
#include <QFile>
#include <cstring>

namespace tavrin {

namespace {

QMutex instanceMutex;
CDecodeChannelManager *instance = nullptr;

constexpr int StatusMessageCode = 14;

// The player's recording goes on at the size limit in a file named as the
// decode channel names its own next files.
void *openNextRecordFile(const void *previous, const char *previousPath, int64_t atMs, char *nextPath, int size)
{
    const QByteArray next =
        CChannelRecorder::nextPath(QByteArray(previousPath), QDateTime::fromMSecsSinceEpoch(atMs));
    if (!nextPath || next.size() >= size)
        return nullptr;
    AviWriter *after = AviWriter_OpenAfter(next.constData(), static_cast<const AviWriter *>(previous));
    if (!after || !after->file) {
        AviWriter_Close(after);
        return nullptr;
    }
    std::memcpy(nextPath, next.constData(), size_t(next.size()) + 1);
    return after;
}

// The player records and converts into the record files of this library.
void registerRecordWriter()
{
    static const RENDALA_RecordWriter writer {
        [](const char *path) -> void * { return AviWriter_Open(path); },
        [](void *w, const uint8_t *data, int length, const TW_Frame *frame) {
            return AviWriter_AddFrame(static_cast<AviWriter *>(w), data, length, frame);
        },
        [](void *w) { return AviWriter_Close(static_cast<AviWriter *>(w)); },
        [](const void *w, int length) { return AviWriter_WantsSplit(static_cast<const AviWriter *>(w), length) ? 1 : 0; },
        &openNextRecordFile,
    };
    RENDALA_SetRecordWriter(&writer);
}

bool talkVendor(int vendor)
{
    return CDecodeSoftChannel::isMakerPlayer(vendor);
}

bool captureVendor(int vendor)
{
    return vendor == VendorMaker || vendor == VendorMaker8 || vendor == VendorMaker9 || vendor == VendorMaker10;
}

} // namespace

CDecodeChannelManager *CDecodeChannelManager::Instance()
{
    QMutexLocker lock(&instanceMutex);
    if (!instance)
        instance = new CDecodeChannelManager;
    return instance;
}

void CDecodeChannelManager::UnInstance()
{
    QMutexLocker lock(&instanceMutex);
    delete instance;
    instance = nullptr;
}

CDecodeChannelManager::CDecodeChannelManager()
{
    m_free.fill(true);
    registerRecordWriter();
}

CDecodeChannelManager::~CDecodeChannelManager()
{
    ReleaseAll();
    QMutexLocker lock(&m_tableMutex);
    delete m_extraChannel;
    m_extraChannel = nullptr;
}

bool CDecodeChannelManager::SetChannelCount(int count)
{
    if (count < 0 || count > MaxChannels)
        return false;
    QMutexLocker lock(&m_tableMutex);
    m_channelCount = count;
    // A channel already handed out stays valid: it is kept, not replaced.
    if (!m_extraChannel) {
        m_extraChannel = new CDecodeSoftChannel(ExtraPort);
        m_extraChannel->SetStatusCallback(0, &CDecodeChannelManager::onChannelStatus, this);
    }
    return true;
}

int CDecodeChannelManager::channelCount() const
{
    QMutexLocker lock(&m_tableMutex);
    return m_channelCount;
}

CDecodeChannel *CDecodeChannelManager::GetChannel(int port)
{
    QMutexLocker lock(&m_tableMutex);
    if (port == ExtraPort)
        return m_extraChannel;
    if (port < 0 || port >= m_channelCount)
        return nullptr;
    CDecodeChannel *&slot = m_channels[size_t(port)];
    if (!slot) {
        slot = new CDecodeSoftChannel(port);
        slot->SetStatusCallback(0, &CDecodeChannelManager::onChannelStatus, this);
    }
    return slot;
}

void CDecodeChannelManager::ReleaseChannel(int port)
{
    QMutexLocker lock(&m_tableMutex);
    if (port < 0 || port >= m_channelCount)
        return;
    delete m_channels[size_t(port)];
    m_channels[size_t(port)] = nullptr;
}

void CDecodeChannelManager::ReleaseAll()
{
    QMutexLocker lock(&m_tableMutex);
    for (auto &slot : m_channels) {
        delete slot;
        slot = nullptr;
    }
}

int CDecodeChannelManager::SwapPorts(int portA, int portB)
{
    CDecodeChannel *a = GetChannel(portA);
    CDecodeChannel *b = GetChannel(portB);
    if (!a || !b || portA == ExtraPort || portB == ExtraPort)
        return 1;
    a->Stop(0, 0);
    b->Stop(0, 0);
    {
        QMutexLocker lock(&m_tableMutex);
        std::swap(m_channels[size_t(portA)], m_channels[size_t(portB)]);
    }
    a->Play(0);
    b->Play(0);
    return 1;
}

// ---- Talk, microphone, conversion -------------------------------------------

bool CDecodeChannelManager::OpenTalkPlayer(int port, int vendor)
{
    if (!talkVendor(vendor))
        return false;
    if (!RENDALA_OpenStream(port, nullptr, 0, TalkStreamPoolSize))
        return false;
    if (!RENDALA_SetStreamOpenMode(port, RENDALA_STREAM_REALTIME) || !RENDALA_Play(port, 0)) {
        RENDALA_CloseStream(port);
        return false;
    }
    if (RENDALA_PlaySound(port))
        return true;
    RENDALA_Stop(port);
    RENDALA_CloseStream(port);
    return false;
}

bool CDecodeChannelManager::CloseTalkPlayer(int port, int vendor)
{
    if (!talkVendor(vendor))
        return false;
    const bool soundOff = RENDALA_StopSound(port);
    const bool stopped = RENDALA_Stop(port);
    const bool closed = RENDALA_CloseStream(port);
    return soundOff && stopped && closed;
}

bool CDecodeChannelManager::InputTalkData(int port, int vendor, const uint8_t *data, int length)
{
    return talkVendor(vendor) && RENDALA_InputData(port, data, length);
}

int CDecodeChannelManager::feedTalkAudio(int port, const uint8_t *data, int length)
{
    return RENDALA_InputData(port, data, length);
}

bool CDecodeChannelManager::StartAudioCapture(RENDALA_AudioCaptureCallBack callback, int bitsPerSample,
                                              int sampleRate, int blockLength, int spare, void *user, int vendor)
{
    if (captureVendor(vendor)
        && RENDALA_StartAudioCapture(callback, bitsPerSample, sampleRate, blockLength, spare, user))
        return true;
    qCDebug(lcDecode).noquote() << "RENDALA_StartAudioCapture Error = " << RENDALA_GetLastError(-1);
    return false;
}

bool CDecodeChannelManager::StopAudioCapture(int vendor)
{
    return captureVendor(vendor) && RENDALA_StopAudioCapture();
}

bool CDecodeChannelManager::ConvertFile(const char *source, const char *target, int,
                                        RENDALA_ConvertProgressCallBack progress, void *user)
{
    return RENDALA_ConvertFile(source, target, RENDALA_CONVERT_TO_AVI, progress, user);
}

int CDecodeChannelManager::AppendToFile(const char *path, const char *data, int length)
{
    if (!path)
        return -1;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return -1;
    // A block that did not reach the file is a failure too.
    if (data && length > 0 && file.write(data, length) != length)
        return -1;
    return 0;
}

bool CDecodeChannelManager::StopSoundWithoutPort()
{
    return RENDALA_StopSoundShare() != 0;
}

void CDecodeChannelManager::IgnoreTwoValues(long, void *) {}

int CDecodeChannelManager::ThirdArgument(int, int, int third)
{
    return third;
}

// ---- Free flags and status ----------------------------------------------------

int CDecodeChannelManager::FindFreePort(int *index)
{
    QMutexLocker lock(&m_freeMutex);
    for (int i = 0; i < FreeFlagCount; ++i) {
        if (m_free[size_t(i)]) {
            if (index)
                *index = i;
            return 0;
        }
    }
    return -1;
}

int CDecodeChannelManager::SetPortFree(int index, bool flag)
{
    QMutexLocker lock(&m_freeMutex);
    if (index >= 0 && index < FreeFlagCount)
        m_free[size_t(index)] = flag;
    return 0;
}

void CDecodeChannelManager::onChannelStatus(int port, int status, void *user)
{
    if (user)
        static_cast<CDecodeChannelManager *>(user)->OnChannelStatus(port, status);
}

void CDecodeChannelManager::OnChannelStatus(int port, int status)
{
    if (port < 0 || port >= MaxChannels)
        return;
    const time_t now = time_t(Clock::instance().now().toSecsSinceEpoch());
    {
        QMutexLocker lock(&m_statusMutex);
        StatusMemory &memory = m_status[size_t(port)];
        if (memory.status == status && now - memory.time < StatusRepeatSeconds)
            return;
        memory.status = status;
        memory.time = now;
    }
    ClientMessage message;
    message.code = StatusMessageCode;
    message.kind = KindEvent;
    message.setParam(1, port);
    message.setParam(7, status);
    CPlayWindowManager::Instance()->pushIncoming(message);
}

} // namespace tavrin
