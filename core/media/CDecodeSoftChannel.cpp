#include "CDecodeSoftChannel.h"

#include "CDataCenter.h"
#include "CAnnexBPacker.h"
#include "COpenGLThread.h"
#include "Clock.h"
#include "CoreLogging.h"
#include "DhPlay.h"
#include "PlayM4.h"
#include "Rendala.h"

#include <QFile>
#include <QDateTime>
#include <cstring>

namespace tavrin {

namespace {

bool isOneOf(int vendor, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (vendor == c)
            return true;
    return false;
}

constexpr int PlayerRecordPathSize = 4096;

// Maker player, also for the plain-append code 5.
bool makerOr5(int vendor)
{
    return CDecodeSoftChannel::isMakerPlayer(vendor) || vendor == VendorAppendFile;
}

// Maker player, also for codes 5 and 6.
bool makerOr56(int vendor)
{
    return makerOr5(vendor) || vendor == VendorCode6;
}

// The stream header that opens every Hikvision stream on its player.
constexpr unsigned char HikStreamHeader[PLAYM4_HEADER_SIZE] = {
    0x34, 0x48, 0x4B, 0x48, 0xFE, 0xB3, 0xD0, 0xD6, 0x08, 0x03, 0x04, 0x20, 0x00, 0x00, 0x00, 0x00,
    0x03, 0x10, 0x01, 0x10, 0x01, 0x10, 0x10, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x60, 0x01, 0x20, 0x01,
    0x11, 0x10, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00};
constexpr int VendorStreamPoolSize = 4096000;
constexpr int HikSnapshotBufferSize = 35389440;
constexpr int RegionSpace = 8192;

void noFileEnd(int, void *) {}

// A file opened without its maker's code (the operator's "Open file" gives
// 0) goes to the player its own start names: the Hikvision stream header, or
// Annex-B video as another vendor's live recording holds it. Anything else
// is the maker's.
int playerOfFile(int vendor, const char *path)
{
    if (vendor != VendorMaker)
        return vendor;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return vendor;
    const QByteArray start = file.read(PLAYM4_HEADER_SIZE);
    if (start.size() == PLAYM4_HEADER_SIZE && start.startsWith(QByteArray::fromRawData(
                                                  reinterpret_cast<const char *>(HikStreamHeader), 4)))
        return VendorHikvision;
    if (rendala::CAnnexBPacker::isAnnexB(start.constData(), int(start.size())))
        return VendorDahua;
    return vendor;
}

} // namespace

bool CDecodeSoftChannel::isMakerPlayer(int vendor)
{
    return isOneOf(vendor, {VendorMaker, VendorOnvif, VendorMaker8, VendorMaker9, VendorMaker10});
}

CDecodeSoftChannel::CDecodeSoftChannel(int port)
    : CDecodeChannel(port)
{
}

CDecodeSoftChannel::~CDecodeSoftChannel()
{
    // The player must not call back into a channel that is gone.
    if (makerOr56(m_vendor)) {
        RENDALA_Stop(m_port);
        RENDALA_SetDecodeCallBack(m_port, nullptr, nullptr);
        RENDALA_SetDrawCallBack(m_port, nullptr, nullptr);
        RENDALA_SetInfoFrameCallBack_V2(m_port, nullptr, nullptr);
        RENDALA_SetFileEndCallBack(m_port, nullptr, nullptr);
    } else if (m_vendor == VendorHikvision) {
        PlayM4_Stop(m_port);
    } else if (m_vendor == VendorDahua) {
        DhPlay_Stop(m_port);
        DhPlay_SetFileEndCallBack(m_port, nullptr, nullptr);
    }
    releaseRenderThread();
    ReleaseFrameReader(0);
}

bool CDecodeSoftChannel::drawsWithOpenGL() const
{
    return CDataCenter::Instance()->openGLFlag() > 0 && m_port >= 0 && m_port < FirstPortWithoutOpenGL;
}

COpenGLThread *CDecodeSoftChannel::renderThread() const
{
    std::lock_guard lock(m_renderMutex);
    return m_renderThread.get();
}

COpenGLThread *CDecodeSoftChannel::takeRenderThread()
{
    std::lock_guard lock(m_renderMutex);
    if (m_renderThread)
        return m_renderThread.get();
    // No Qt parent: the channel lives on another thread; it deletes the thread itself.
    m_renderThread = std::make_unique<COpenGLThread>(m_port, m_window);
    COpenGLThread *thread = m_renderThread.get();
    m_cellLink = CCellLink::link(thread, m_window);
    thread->Reset();
    return thread;
}

void CDecodeSoftChannel::releaseRenderThread()
{
    std::unique_ptr<COpenGLThread> thread;
    std::shared_ptr<CCellLink::Shared> cellLink;
    {
        std::lock_guard lock(m_renderMutex);
        thread = std::move(m_renderThread);
        cellLink = std::move(m_cellLink);
    }
    CCellLink::forgetThread(cellLink);
    // Deleting joins it (COpenGLThread stops and waits in its destructor);
    // its last report (no fisheye) is on its way to the cell.
    thread.reset();
    CCellLink::release(cellLink);
}

void CDecodeSoftChannel::resetStatistics()
{
    m_startTick = 0;
    m_bytesInput = 0;
    m_drawCount = 0;
    m_bitRate = 0;
    m_lastInputLength = 0;
    m_decodedFrames = 0;
    m_frameRate = 0;
}

int CDecodeSoftChannel::SetPlayMode(int flag)
{
    return RENDALA_SetDisplayMode(m_port, flag == 1 ? 2 : 1);
}

void CDecodeSoftChannel::SetDisplayRegion(const DecodeRegion &region)
{
    if (m_vendor == VendorDahua) {
        setDahuaRegion(region);
        return;
    }
    if (!isMakerPlayer(m_vendor))
        return;
    if (region.enable) {
        const RENDALA_Rect rect {region.left, region.top, region.right, region.bottom};
        RENDALA_SetDisplayRegion(m_port, 0, &rect, 0, 1);
    } else {
        RENDALA_SetDisplayRegion(m_port, 0, nullptr, 0, 0);
    }
}

// The region is given in a 8192 x 8192 space; dhplay takes picture pixels.
// Points (0,0)-(8192,8192) without enable mean the whole picture.
void CDecodeSoftChannel::setDahuaRegion(const DecodeRegion &region)
{
    int width = 0, height = 0;
    DhPlay_GetPictureSize(m_port, &width, &height);
    bool enable = region.enable != 0;
    DhPlay_Rect rect {0, 0, 0, 0};
    if (enable) {
        rect = {region.left, region.top, region.right, region.bottom};
    } else if (region.left == 0 && region.top == 0 && region.right == RegionSpace && region.bottom == RegionSpace) {
        enable = true;
        rect = {0, 0, RegionSpace, RegionSpace};
    }
    const DhPlay_Rect scaled {int(int64_t(width) * rect.left / RegionSpace), int(int64_t(height) * rect.top / RegionSpace),
                              int(int64_t(width) * rect.right / RegionSpace),
                              int(int64_t(height) * rect.bottom / RegionSpace)};
    DhPlay_SetDisplayRegion(m_port, 0, &scaled, m_window, enable ? 1 : 0);
}

bool CDecodeSoftChannel::OpenStream(int, int vendor, bool realTime)
{
    m_vendor = vendor;
    if (m_opened)
        return true;
    bool result = false;
    if (makerOr5(vendor)) {
        static const uint8_t header[1] = {0};
        result = RENDALA_OpenStream(m_port, header, 1, StreamPoolSize);
        if (result)
            RENDALA_SetStreamOpenMode(m_port, realTime ? RENDALA_STREAM_REALTIME : RENDALA_STREAM_FILE);
        CreateFrameReader(0);
    } else if (vendor == VendorHikvision) {
        result = PlayM4_OpenStream(m_port, HikStreamHeader, PLAYM4_HEADER_SIZE, VendorStreamPoolSize);
        PlayM4_SetStreamOpenMode(m_port, realTime ? PLAYM4_STREAM_REALTIME : PLAYM4_STREAM_FILE);
    } else if (vendor == VendorDahua) {
        DhPlay_SetStreamOpenMode(m_port, realTime ? DHPLAY_STREAM_REALTIME : DHPLAY_STREAM_FILE);
        result = DhPlay_OpenStream(m_port, nullptr, 0, VendorStreamPoolSize);
    } else if (vendor == VendorNoDecode) {
        result = true;
    }
    m_opened = result;
    return result;
}

bool CDecodeSoftChannel::CloseStream(int)
{
    if (!m_opened)
        return true;
    bool result = false;
    if (makerOr5(m_vendor)) {
        result = RENDALA_CloseStream(m_port);
        ReleaseFrameReader(0);
    } else if (m_vendor == VendorHikvision) {
        result = PlayM4_CloseStream(m_port);
    } else if (m_vendor == VendorDahua) {
        result = DhPlay_CloseStream(m_port);
    }
    m_opened = false;
    return result;
}

bool CDecodeSoftChannel::Play(int)
{
    if (m_vendor == VendorNoDecode)
        return true;
    if (m_vendor == VendorHikvision)
        return PlayM4_Play(m_port, m_window);
    if (m_vendor == VendorDahua)
        return DhPlay_Play(m_port, m_window);
    if (!makerOr56(m_vendor))
        return false;
    SetCallback(1, nullptr, nullptr);
    const auto host = CDataCenter::Instance()->drawCallbackForPort(m_port);
    if (m_port >= 0 && m_port < CDataCenter::DrawSlotCount * CDataCenter::PortsPerDrawSlot)
        SetCallback(2, reinterpret_cast<void *>(host.callback), host.userData);
    SetCallback(3, nullptr, nullptr);
    RENDALA_Setup(m_port, PlayerSetupValue);
    const bool played = RENDALA_Play(m_port, m_window);
    CDataCenter *context = CDataCenter::Instance();
    if (context->openGLFlag() == -1) {
        const int answer = COpenGLThread::TestOpenGL(m_window);
        if (answer >= 0)
            context->setOpenGLFlag(answer);
    }
    resetStatistics();
    if (!played)
        qCDebug(lcDecode).noquote() << QStringLiteral("RENDALA_Play:%1").arg(RENDALA_GetLastError(m_port));
    return played;
}

bool CDecodeSoftChannel::Stop(int, int)
{
    if (m_vendor == VendorHikvision)
        return PlayM4_Stop(m_port);
    if (m_vendor == VendorDahua)
        return DhPlay_Stop(m_port);
    if (!makerOr56(m_vendor))
        return false;
    const bool stopped = RENDALA_Stop(m_port);
    releaseRenderThread();
    askForPictures(false);
    resetStatistics();
    return stopped;
}

bool CDecodeSoftChannel::InputData(int, const uint8_t *data, int length, int, int a, int b, int extended)
{
    m_lastInputLength = length;
    m_bytesInput += uint32_t(qMax(0, length));
    const bool result = playerInput(data, length, a, b, extended);
    // The record files take the block after the player (also in the
    // scheduled-recording program, where no player is opened).
    m_recorder.onBlock(data, length, isMakerPlayer(m_vendor));
    return result;
}

bool CDecodeSoftChannel::playerInput(const uint8_t *data, int length, int a, int b, int extended)
{
    if (m_vendor == VendorNoDecode)
        return true;
    if (m_vendor == VendorHikvision)
        return PlayM4_InputData(m_port, data, length);
    if (m_vendor == VendorDahua)
        return DhPlay_InputData(m_port, data, length);
    if (!isMakerPlayer(m_vendor))
        return false;
    if (extended)
        return RENDALA_InputDataEx(m_port, data, a, b);
    return RENDALA_InputData(m_port, data, length);
}

bool CDecodeSoftChannel::SoundOn(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_PlaySound(m_port);
    return isMakerPlayer(m_vendor) && RENDALA_PlaySound(m_port);
}

bool CDecodeSoftChannel::SoundOff(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_StopSound(m_port);
    return isMakerPlayer(m_vendor) && RENDALA_StopSound(m_port);
}

bool CDecodeSoftChannel::Snapshot(int, const char *path)
{
    if (m_vendor == VendorHikvision)
        return hikSnapshot(path);
    if (m_vendor == VendorDahua)
        return path && DhPlay_CatchPicture(m_port, path);
    return makerOr5(m_vendor) && RENDALA_CatchPicture(m_port, path, 0);
}

bool CDecodeSoftChannel::hikSnapshot(const char *path)
{
    if (!path)
        return false;
    QByteArray buffer(HikSnapshotBufferSize, Qt::Uninitialized);
    int length = 0;
    const bool captured = PlayM4_GetBMP(m_port, reinterpret_cast<unsigned char *>(buffer.data()), int(buffer.size()),
                                        &length);
    if (!captured || length <= 0) {
        qCDebug(lcDecode).noquote() << QStringLiteral("nError == %1").arg(PlayM4_GetLastError(m_port));
        return captured;
    }
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(buffer.constData(), length) == length && captured;
}

bool CDecodeSoftChannel::SetColor(int, int brightness, int contrast, int saturation, int hue)
{
    if (m_vendor == VendorDahua)
        return DhPlay_SetColor(m_port, 0, brightness, contrast, saturation, hue);
    return isMakerPlayer(m_vendor) && RENDALA_SetColor(m_port, 0, brightness, contrast, saturation, hue);
}

bool CDecodeSoftChannel::GetColor(int, int *brightness, int *contrast, int *saturation, int *hue)
{
    if (m_vendor == VendorDahua)
        return DhPlay_GetColor(m_port, 0, brightness, contrast, saturation, hue);
    return isMakerPlayer(m_vendor) && RENDALA_GetColor(m_port, 0, brightness, contrast, saturation, hue);
}

bool CDecodeSoftChannel::SetVolume(int, int volume)
{
    if (m_vendor == VendorDahua)
        return DhPlay_SetVolume(m_port, volume & 0xFFFF);
    return isMakerPlayer(m_vendor) && RENDALA_SetVolume(m_port, uint16_t(volume & 0xFFFF));
}

int CDecodeSoftChannel::GetVolume(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_GetVolume(m_port) & 0xFFFF;
    return isMakerPlayer(m_vendor) ? RENDALA_GetVolume(m_port) & 0xFFFF : 0;
}

bool CDecodeSoftChannel::GetPictureSize(int, int *width, int *height)
{
    if (m_vendor == VendorDahua)
        return DhPlay_GetPictureSize(m_port, width, height);
    if (!isMakerPlayer(m_vendor) || m_vendor == VendorOnvif)
        return false;
    return RENDALA_GetPictureSize(m_port, width, height);
}

bool CDecodeSoftChannel::SetFisheyeType(int type)
{
    if (isMakerPlayer(m_vendor))
        return RENDALA_SetOption(m_port, RENDALA_OPTION_FISHEYE, type);
    return true;
}

bool CDecodeSoftChannel::SetFluency(int, int level)
{
    return isMakerPlayer(m_vendor) && RENDALA_SetFluency(m_port, level);
}

bool CDecodeSoftChannel::SetPlayerDraw(bool flag)
{
    return makerOr56(m_vendor) && RENDALA_SetOption(m_port, RENDALA_OPTION_OWN_DRAWING, flag ? 1 : 0);
}

int CDecodeSoftChannel::SetCallback(int kind, void *function, void *user)
{
    switch (kind) {
    case 1:
        // Without a host callback the pictures are only counted: a copy of
        // each (3 MB at 1080p) would be thrown away. The fisheye render
        // thread asks for them once a fisheye info frame has started it.
        m_hostWantsPictures = function != nullptr;
        askForPictures(false);
        return RENDALA_SetDecodeCallBack(m_port, &CDecodeSoftChannel::onPlayerDecoded, this);
    case 2:
        // Without a host callback the draw callback does nothing: the player
        // then opens no painter on each picture for it.
        m_hostDraw = reinterpret_cast<HostDrawCallback>(function);
        m_hostDrawUser = user;
        return RENDALA_SetDrawCallBack(m_port, function ? &CDecodeSoftChannel::onPlayerDraw : nullptr, this);
    case 3:
        return RENDALA_SetInfoFrameCallBack_V2(m_port, &CDecodeSoftChannel::onPlayerInfo, this);
    default:
        return 0;
    }
}

int CDecodeSoftChannel::SetPictureBuffer(int, int, int, int width, int height, int, int)
{
    if (!m_pictureBuffer.isEmpty() && width == m_pictureWidth && height == m_pictureHeight)
        return 0;
    m_pictureBuffer = QByteArray(qsizetype(qMax(0, width)) * qMax(0, height) * 3, '\0');
    m_pictureWidth = width;
    m_pictureHeight = height;
    return 0;
}

void CDecodeSoftChannel::onPlayerDecoded(int port, const char *yuv, int size, int width, int height, int key,
                                         void *user)
{
    auto *self = static_cast<CDecodeSoftChannel *>(user);
    ++self->m_decodedFrames;
    if (!self->drawsWithOpenGL())
        return;
    // Made with the first picture; it draws only after a fisheye info frame.
    COpenGLThread *thread = self->takeRenderThread();
    if (yuv)
        thread->OnYuvFrame(port, yuv, size, width, height, key, nullptr);
}

void CDecodeSoftChannel::onPlayerInfo(int port, int value, int type, const char *data, int length, void *user)
{
    auto *self = static_cast<CDecodeSoftChannel *>(user);
    if (!self->drawsWithOpenGL())
        return;
    COpenGLThread *thread = self->takeRenderThread();
    thread->OnInfoFrame(port, value, type, data, length);
    // Info frames come on the decode thread before the pictures they
    // describe: the first picture after a fisheye start already carries
    // its pixels, and after kind 0 none does.
    self->askForPictures(thread->isDrawing());
}

void CDecodeSoftChannel::askForPictures(bool forRendering)
{
    RENDALA_SetOption(m_port, RENDALA_OPTION_DECODE_PICTURE, forRendering || m_hostWantsPictures ? 1 : 0);
}

void CDecodeSoftChannel::onPlayerDraw(int, CDrawContext *context, void *user)
{
    static_cast<CDecodeSoftChannel *>(user)->onDraw(context);
}

void CDecodeSoftChannel::onDraw(CDrawContext *context)
{
    const HostDrawCallback host = m_hostDraw;
    if (m_port >= 256 || !host)
        return;
    const int64_t now = Clock::instance().monotonicMs();
    if (m_drawCount == 0)
        m_startTick = now;
    ++m_drawCount;
    const int64_t elapsed = now - m_startTick;
    if (elapsed >= 1000) {
        m_bitRate = int(((uint64_t(m_bytesInput) * 8) >> 10) * 1000 / uint64_t(elapsed));
        m_frameRate = int(uint64_t(m_decodedFrames) * 1000 / uint64_t(elapsed));
        m_bytesInput = 0;
        m_drawCount = 0;
        m_decodedFrames = 0;
    }
    host(m_port, context, m_window, m_pictureWidth, m_pictureHeight, m_frameRate, m_bitRate, m_hostDrawUser);
}

// ---- Files and player recording --------------------------------------------

bool CDecodeSoftChannel::OpenFile(int, int vendor, const char *path)
{
    m_vendor = vendor;
    m_opened = false;
    if (!path || std::strlen(path) >= sizeof m_path)
        return false;
    std::strcpy(m_path, path);
    m_vendor = vendor = playerOfFile(vendor, m_path);
    if (makerOr56(vendor)) {
        RENDALA_SetFileRefCallBack(m_port, nullptr, this);
        m_opened = RENDALA_OpenFile(m_port, m_path);
        RENDALA_GetLastError(m_port);
    } else if (vendor == VendorHikvision) {
        m_opened = PlayM4_OpenFile(m_port, m_path);
    } else if (vendor == VendorDahua) {
        DhPlay_SetFileEndCallBack(m_port, &noFileEnd, nullptr);
        m_opened = DhPlay_OpenFile(m_port, m_path);
    }
    return m_opened;
}

bool CDecodeSoftChannel::CloseFile(int)
{
    bool result = false;
    if (makerOr56(m_vendor))
        result = RENDALA_CloseFile(m_port);
    else if (m_vendor == VendorHikvision)
        result = PlayM4_CloseFile(m_port);
    else if (m_vendor == VendorDahua)
        result = DhPlay_CloseFile(m_port);
    m_opened = false;
    return result;
}

bool CDecodeSoftChannel::Fast(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_Fast(m_port);
    return isMakerPlayer(m_vendor) && RENDALA_Fast(m_port);
}

bool CDecodeSoftChannel::Slow(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_Slow(m_port);
    return isMakerPlayer(m_vendor) && RENDALA_Slow(m_port);
}

bool CDecodeSoftChannel::Pause(int, int flag)
{
    if (m_vendor == VendorDahua)
        return DhPlay_Pause(m_port, flag);
    if (!isMakerPlayer(m_vendor))
        return false;
    const bool paused = RENDALA_Pause(m_port, flag);
    if (flag == 0)
        RENDALA_Play(m_port, 0); // keeps drawing into the window set before
    return paused;
}

bool CDecodeSoftChannel::SetPlayPos(int, float position)
{
    if (m_vendor == VendorDahua)
        return DhPlay_SetPlayPos(m_port, position);
    return isMakerPlayer(m_vendor) && RENDALA_SetPlayPos(m_port, position);
}

float CDecodeSoftChannel::GetPlayPos(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_GetPlayPos(m_port);
    return isMakerPlayer(m_vendor) ? RENDALA_GetPlayPos(m_port) : 0.0f;
}

int64_t CDecodeSoftChannel::GetPlayedTime(int)
{
    return isMakerPlayer(m_vendor) ? RENDALA_GetPlayedTime(m_port) : 0;
}

bool CDecodeSoftChannel::NextFrame(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_OneByOne(m_port);
    return isMakerPlayer(m_vendor) && RENDALA_OneByOne(m_port);
}

bool CDecodeSoftChannel::PrevFrame(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_OneByOneBack(m_port);
    return isMakerPlayer(m_vendor) && RENDALA_OneByOneBack(m_port);
}

int CDecodeSoftChannel::QueryPlayer(int, void *query)
{
    return isMakerPlayer(m_vendor) ? RENDALA_QueryInfo(m_port, query) : 0;
}

int CDecodeSoftChannel::GetPlayerStatus(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_GetStatus(m_port);
    return isMakerPlayer(m_vendor) ? RENDALA_GetStatus(m_port) : 0;
}

bool CDecodeSoftChannel::RefreshPlayer(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_RefreshPlay(m_port);
    return isMakerPlayer(m_vendor) && RENDALA_RefreshPlay(m_port);
}

bool CDecodeSoftChannel::ResetPlayerBuffers(int)
{
    if (m_vendor == VendorDahua) {
        const bool decoder = DhPlay_ResetBuffer(m_port, 3);
        const bool stream = DhPlay_ResetBuffer(m_port, 1);
        return decoder && stream;
    }
    if (!isMakerPlayer(m_vendor))
        return false;
    const bool decoder = RENDALA_ResetBuffer(m_port, 3);
    const bool stream = RENDALA_ResetBuffer(m_port, 1);
    return decoder && stream;
}

bool CDecodeSoftChannel::CheckPlayer(int)
{
    if (m_vendor == VendorDahua)
        return DhPlay_Check(m_port);
    return isMakerPlayer(m_vendor) && RENDALA_Check(m_port);
}

bool CDecodeSoftChannel::GetTimeRecord(int, int kind, char *buffer, int bufferLength, int *outLength)
{
    if (m_vendor == VendorDahua)
        return kind == DHPLAY_TIME_RECORD && DhPlay_QueryInfo(m_port, kind, buffer, bufferLength, outLength);
    if (!isMakerPlayer(m_vendor) || kind != 1)
        return false;
    if (outLength)
        *outLength = TimeRecordLength;
    if (!buffer || bufferLength < TimeRecordLength)
        return false;
    const QDateTime t = QDateTime::fromSecsSinceEpoch(RENDALA_GetPlayedTime(m_port));
    if (!t.isValid())
        return false;
    const int values[6] = {t.date().year(), t.date().month(), t.date().day(),
                           t.time().hour(), t.time().minute(), t.time().second()};
    std::memcpy(buffer, values, sizeof values);
    return true;
}

bool CDecodeSoftChannel::StartPlayerRecord(int, intptr_t streamHandle, const char *path, int fileType)
{
    if (m_vendor == VendorNoDecode) {
        Q_UNUSED(streamHandle);
        return false; // no player records these streams
    }
    if (!m_opened || !path)
        return false;
    if (isMakerPlayer(m_vendor))
        return RENDALA_StartDataRecord(m_port, path, fileType);
    if (m_vendor == VendorDahua) {
        char localPath[256] = {};
        const QByteArray local = QString::fromUtf8(path).toLocal8Bit();
        if (local.size() >= qsizetype(sizeof localPath))
            return false;
        std::memcpy(localPath, local.constData(), size_t(local.size()));
        return DhPlay_StartDataRecord(m_port, localPath, fileType);
    }
    if (m_vendor == VendorAppendFile) {
        if (m_playerRecordFile)
            fclose(m_playerRecordFile);
        m_playerRecordFile = fopen(path, "ab+");
        return m_playerRecordFile != nullptr;
    }
    return false;
}

bool CDecodeSoftChannel::StopPlayerRecord(int)
{
    if (isMakerPlayer(m_vendor))
        return RENDALA_StopDataRecord(m_port);
    if (m_vendor == VendorDahua)
        return DhPlay_StopDataRecord(m_port);
    if (m_vendor == VendorAppendFile) {
        if (m_playerRecordFile)
            fclose(m_playerRecordFile);
        m_playerRecordFile = nullptr;
        return true;
    }
    return false;
}

// The Dahua player records through the maker's, and names and splits its files the same way.
QByteArray CDecodeSoftChannel::PlayerRecordPath() const
{
    char path[PlayerRecordPathSize];
    if (m_vendor == VendorDahua && DhPlay_GetDataRecordPath(m_port, path, sizeof path))
        return QByteArray(path);
    if (isMakerPlayer(m_vendor) && RENDALA_GetDataRecordPath(m_port, path, sizeof path))
        return QByteArray(path);
    return QByteArray();
}

QList<CChannelRecorder::Split> CDecodeSoftChannel::TakePlayerRecordSplits()
{
    QList<CChannelRecorder::Split> splits;
    char path[PlayerRecordPathSize];
    int64_t at = 0;
    const auto take = [&] {
        if (m_vendor == VendorDahua)
            return DhPlay_TakeRecordSplit(m_port, path, sizeof path, &at) != 0;
        return isMakerPlayer(m_vendor) && RENDALA_TakeRecordSplit(m_port, path, sizeof path, &at);
    };
    while (take())
        splits.append({QByteArray(path), at});
    return splits;
}

bool CDecodeSoftChannel::SetFileEndCallback(int, FileEndCallback callback, void *user)
{
    if (m_vendor == VendorDahua)
        return DhPlay_SetFileEndCallBack(m_port, callback, user);
    return isMakerPlayer(m_vendor) && RENDALA_SetFileEndCallBack(m_port, callback, user);
}

bool CDecodeSoftChannel::SetPlayerValue(int, int value)
{
    const bool result = RENDALA_SetPlayerValue(m_port, value);
    RENDALA_GetLastError(m_port);
    return result;
}

} // namespace tavrin
