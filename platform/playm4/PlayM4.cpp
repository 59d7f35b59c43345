#include "PlayM4.h"

#include "CAnnexBPorts.h"
#include "Rendala.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <array>
#include <mutex>

namespace {

constexpr unsigned char HeaderMagic[4] = {0x34, 0x48, 0x4B, 0x48};

std::mutex g_lock;
std::array<int, RENDALA_MAX_PORTS> g_lastErrors {};

rendala::CAnnexBPorts &ports()
{
    static rendala::CAnnexBPorts instance;
    return instance;
}

bool validPort(int port)
{
    return port >= 0 && port < RENDALA_MAX_PORTS;
}

int answer(int port, bool ok, int error)
{
    if (validPort(port)) {
        std::lock_guard<std::mutex> guard(g_lock);
        g_lastErrors[size_t(port)] = ok ? PLAYM4_NOERROR : error;
    }
    return ok ? 1 : 0;
}

bool isHeader(const unsigned char *data, int size)
{
    return size >= PLAYM4_HEADER_SIZE && std::equal(HeaderMagic, HeaderMagic + 4, data);
}

} // namespace

int PlayM4_OpenStream(int port, const unsigned char *header, int headerSize, int bufferPoolSize)
{
    if (!validPort(port))
        return 0;
    if (!header || !isHeader(header, headerSize))
        return answer(port, false, PLAYM4_ERR_HEADER);
    static const uint8_t none[1] = {0};
    const bool opened = RENDALA_OpenStream(port, none, 1, bufferPoolSize);
    if (opened)
        ports().openStream(port);
    return answer(port, opened, PLAYM4_ERR_ORDER);
}

int PlayM4_SetStreamOpenMode(int port, int mode)
{
    if (!validPort(port))
        return 0;
    return answer(port, RENDALA_SetStreamOpenMode(port, mode ? RENDALA_STREAM_FILE : RENDALA_STREAM_REALTIME),
                  PLAYM4_ERR_ORDER);
}

int PlayM4_CloseStream(int port)
{
    if (!validPort(port))
        return 0;
    ports().closeStream(port);
    return answer(port, RENDALA_CloseStream(port), PLAYM4_ERR_ORDER);
}

int PlayM4_Play(int port, uintptr_t window)
{
    return validPort(port) ? answer(port, RENDALA_Play(port, window), PLAYM4_ERR_ORDER) : 0;
}

int PlayM4_Stop(int port)
{
    return validPort(port) ? answer(port, RENDALA_Stop(port), PLAYM4_ERR_ORDER) : 0;
}

int PlayM4_InputData(int port, const unsigned char *data, int size)
{
    if (!validPort(port))
        return 0;
    if (!data || size <= 0)
        return answer(port, false, PLAYM4_ERR_PARAM);
    // The stream's own header repeats what the open was given.
    if (isHeader(data, size)) {
        data += PLAYM4_HEADER_SIZE;
        size -= PLAYM4_HEADER_SIZE;
        if (size == 0)
            return answer(port, true, PLAYM4_NOERROR);
    }
    QByteArray framed;
    if (!ports().pack(port, reinterpret_cast<const char *>(data), size, &framed))
        return answer(port, false, PLAYM4_ERR_ORDER);
    if (framed.isEmpty())
        return answer(port, false, PLAYM4_ERR_PARAM);
    return answer(port, RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(framed.constData()),
                                          int(framed.size())),
                  PLAYM4_ERR_BUFFER);
}

int PlayM4_GetBMP(int port, unsigned char *buffer, int size, int *outLength)
{
    if (!validPort(port))
        return 0;
    if (!buffer || size <= 0)
        return answer(port, false, PLAYM4_ERR_PARAM);
    QTemporaryFile picture(QDir::tempPath() + QStringLiteral("/playm4-XXXXXX.bmp"));
    if (!picture.open())
        return answer(port, false, PLAYM4_ERR_FILE);
    picture.close();
    if (!RENDALA_CatchPicture(port, QFile::encodeName(picture.fileName()).constData(), 0))
        return answer(port, false, PLAYM4_ERR_NO_PICTURE);
    if (!picture.open())
        return answer(port, false, PLAYM4_ERR_FILE);
    const QByteArray bytes = picture.readAll();
    if (bytes.size() > size)
        return answer(port, false, PLAYM4_ERR_BUFFER);
    std::copy(bytes.begin(), bytes.end(), buffer);
    if (outLength)
        *outLength = int(bytes.size());
    return answer(port, !bytes.isEmpty(), PLAYM4_ERR_NO_PICTURE);
}

int PlayM4_GetLastError(int port)
{
    if (!validPort(port))
        return PLAYM4_ERR_PORT;
    std::lock_guard<std::mutex> guard(g_lock);
    return g_lastErrors[size_t(port)];
}

int PlayM4_OpenFile(int port, const char *path)
{
    if (!validPort(port))
        return 0;
    if (!path)
        return answer(port, false, PLAYM4_ERR_PARAM);
    const QString source = QFile::decodeName(path);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return answer(port, false, PLAYM4_ERR_FILE);
    const QByteArray head = file.read(PLAYM4_HEADER_SIZE);
    file.close();
    const qint64 skip = isHeader(reinterpret_cast<const unsigned char *>(head.constData()), int(head.size()))
                            ? PLAYM4_HEADER_SIZE
                            : 0;
    // The decode core reads the stream after the header as it is, indexing it on a thread of its own.
    return answer(port, RENDALA_OpenAnnexBFile(port, path, skip), PLAYM4_ERR_FILE);
}

int PlayM4_CloseFile(int port)
{
    if (!validPort(port))
        return 0;
    return answer(port, RENDALA_CloseFile(port), PLAYM4_ERR_ORDER);
}
