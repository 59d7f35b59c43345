#include "CVideoFrame.h"

#include "CPreviewPictureFiles.h"
#include "GuiLogging.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>

namespace {

// "7_0" is device 7, channel 0. Text that does not hold two numbers gives
// device 0, which opens nothing.
void parseChannelText(const QString &text, long &deviceId, int &channel)
{
    deviceId = 0;
    channel = -1;
    const QStringList parts = text.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return;
    bool deviceOk = false;
    bool channelOk = false;
    const long device = parts.at(0).toLong(&deviceOk, 10);
    const int number = parts.at(1).toInt(&channelOk, 10);
    if (deviceOk && channelOk) {
        deviceId = device;
        channel = number;
    }
}

} // namespace

CVideoFrame::CVideoFrame(QWidget *parent, int paintFlag)
    : QFrame(parent)
    , m_paintFlag(paintFlag)
{
    setAcceptDrops(true);
}

CVideoFrame::~CVideoFrame()
{
    CPreviewPictureFiles::release(m_picturePath);
}

bool CVideoFrame::setPicturePath(const QString &path)
{
    if (path != m_picturePath)
        CPreviewPictureFiles::release(m_picturePath);
    m_picturePath = path;
    // Picture-mode playback hands the path here only: showing it is the point.
    m_show = !path.isEmpty();
    update();
    return true;
}

void CVideoFrame::forgetBuffer()
{
    m_keyA = 0;
    m_keyB = 0;
    m_length = 0;
    m_hasBuffer = false;
}

void CVideoFrame::slot_BufferChanged(int source, int keyA, int keyB, const QByteArray &data)
{
    if (source == BufferFree) {
        forgetBuffer();
        m_buffer.clear();
        qCDebug(lcGateway) << "on slot_bufferChange()-->NULL == dwBuffer";
    } else if (source == BufferForget) {
        forgetBuffer();
        qCDebug(lcGateway) << "on slot_bufferChange()-->1 == dwBuffer";
    } else {
        const int length = int(data.size());
        if (quint32(keyA) != m_keyA || quint32(keyB) != m_keyB || m_buffer.size() < length) {
            m_buffer = QByteArray(length, '\0');
            m_keyA = quint32(keyA);
            m_keyB = quint32(keyB);
            m_length = length;
            m_hasBuffer = true;
        }
        std::copy(data.cbegin(), data.cend(), m_buffer.begin());
    }
    emit setWndStatus(m_hasBuffer ? 1 : 0);
}

void CVideoFrame::slot_setImageBack(int show, int, const QString &textA, const QString &path, const QString &textB,
                                    char *, char *)
{
    m_show = show != 0;
    m_textA = textA;
    m_picturePath = path;
    m_textB = textB;
    update();
}

void CVideoFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(ChannelMimeType))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    QFrame::dragEnterEvent(event);
}

void CVideoFrame::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data)
        return;
    if (data->hasFormat(QString::fromLatin1(ChannelMimeType))) {
        long deviceId = 0;
        int channel = -1;
        parseChannelText(QString::fromUtf8(data->data(QString::fromLatin1(ChannelMimeType))), deviceId, channel);
        qCDebug(lcGateway) << "CVideoFrame  DropEvent lDeviceID" << deviceId << " nChannel" << channel;
        if (deviceId > 0 && channel >= 0)
            emit sig_openVideoByDrag(deviceId, channel);
        // The drag source must not delete anything.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

void CVideoFrame::setShowsVideo(bool on)
{
    setAttribute(Qt::WA_OpaquePaintEvent, on);
}

void CVideoFrame::paintEvent(QPaintEvent *event)
{
    // An opaque frame paints every pixel itself; here only until the
    // player's first picture (the player paints the rest).
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        QPainter(this).fillRect(event->rect(), Qt::black);
    QFrame::paintEvent(event);
    if (m_paintFlag)
        paintPicture();
}

void CVideoFrame::paintPicture()
{
    const QString path = m_picturePath;
    const QString textB = m_textB;
    if (m_show)
        qCDebug(lcGateway) << "CVideoFrame------>>>>>>" << path << textB;
    if (!m_show)
        return;
    if (path.isEmpty()) {
        qCDebug(lcGateway) << "CVideoFrame------>>>>>> return FilePath Null";
        return;
    }
    const QImage image(path);
    if (image.isNull()) {
        qCDebug(lcGateway) << "CVideoFrame------>>>>>> return Image Null";
        return;
    }
    QPainter painter(this);
    const QSize target = rect().adjusted(1, 1, -1, -1).size();
    painter.drawImage(QPoint(0, 0), image.scaled(target, Qt::IgnoreAspectRatio));
}
