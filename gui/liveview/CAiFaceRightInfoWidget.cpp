#include "CAiFaceRightInfoWidget.h"

#include "CAiFaceLeftInfoWidget.h"
#include "CGlobalLogic.h"
#include "CMyThread.h"
#include "TavrinTypes.h"

#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstring>

CAiFaceRightInfoWidget::CAiFaceRightInfoWidget(QWidget *parent)
    : QWidget(parent),
      m_worker(new CMyThread),
      m_faces(MaxFaces * int(sizeof(Tavrin_AIFaceInfo_CV_Face)), '\0'),
      m_picture(PictureBufferBytes, '\0'),
      m_female(tr("Female")),
      m_male(tr("Male")),
      m_maxShowCount(height() / ItemHeight),
      m_list(new QListWidget(this))
{
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_list->setMovement(QListView::Static);
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(85, 85));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_list->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::emitSetAiFaceInfo, this,
            &CAiFaceRightInfoWidget::SetAllAiFaceInfo);
    m_worker->setCallback(&CAiFaceRightInfoWidget::workerLoop, reinterpret_cast<intptr_t>(this));
    m_worker->start(QThread::InheritPriority);
}

CAiFaceRightInfoWidget::~CAiFaceRightInfoWidget()
{
    m_stop = true;
    // The loop sleeps 1 ms a pass; waiting for it keeps the buffers alive
    // until the worker is gone.
    m_worker->wait();
    delete m_worker;
}

bool CAiFaceRightInfoWidget::setFaceData(int count, const Tavrin_AIFaceInfo_CV_Face *faces,
                                         const unsigned char *picture, int width, int height, int handOver)
{
    if (count < 0 || count > MaxFaces || (count > 0 && !faces))
        return false;
    if (width <= 0 || height <= 0 || qint64(width) * height * 3 > PictureBufferBytes || !picture)
        return false;
    QMutexLocker lock(&m_mutex);
    m_handOver = handOver;
    m_count = count;
    m_faces.fill('\0');
    if (count > 0)
        std::memcpy(m_faces.data(), faces, sizeof(Tavrin_AIFaceInfo_CV_Face) * count);
    m_width = width;
    m_height = height;
    m_picture.fill('\0');
    std::memcpy(m_picture.data(), picture, size_t(width) * height * 3);
    return true;
}

void CAiFaceRightInfoWidget::workerLoop(intptr_t self)
{
    auto *panel = reinterpret_cast<CAiFaceRightInfoWidget *>(self);
    while (!panel->m_stop) {
        panel->handOverPass();
        CMyThread::msleep(1);
    }
}

void CAiFaceRightInfoWidget::handOverPass()
{
    QByteArray faces;
    QByteArray picture;
    int count = 0;
    int width = 0;
    int height = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_handOver)
            return;
        m_handOver = 0;
        count = m_count;
        width = m_width;
        height = m_height;
        faces = m_faces.left(qMax(0, count) * int(sizeof(Tavrin_AIFaceInfo_CV_Face)));
        picture = m_picture.left(qsizetype(width) * height * 3);
    }
    CGlobalLogic::Instance()->setAiFaceInfo(count, faces, picture, width, height);
}

QImage CAiFaceRightInfoWidget::cropFace(const QByteArray &picture, int width, int height,
                                        const Tavrin_AIFaceInfo_CV_Face &face)
{
    if (width <= 0 || height <= 0 || picture.size() < qsizetype(width) * height * 3)
        return QImage();
    if (face.CV_Rect_right <= face.CV_Rect_left || face.CV_Rect_bottom <= face.CV_Rect_top)
        return QImage();
    const QRect inside = QRect(QPoint(face.CV_Rect_left, face.CV_Rect_top),
                               QPoint(face.CV_Rect_right - 1, face.CV_Rect_bottom - 1))
                             .intersected(QRect(0, 0, width, height));
    const int cropWidth = inside.width() / 4 * 4;
    if (inside.isEmpty() || cropWidth <= 0)
        return QImage();
    QImage crop(cropWidth, inside.height(), QImage::Format_RGB888);
    const auto *bytes = reinterpret_cast<const uchar *>(picture.constData());
    for (int y = 0; y < inside.height(); ++y) {
        const uchar *source = bytes + (qsizetype(inside.top() + y) * width + inside.left()) * 3;
        uchar *target = crop.scanLine(y);
        for (int x = 0; x < cropWidth; ++x) {
            target[x * 3] = source[x * 3 + 2];
            target[x * 3 + 1] = source[x * 3 + 1];
            target[x * 3 + 2] = source[x * 3];
        }
    }
    return crop;
}

void CAiFaceRightInfoWidget::onGetMaxShowFaceInfoNum(int height)
{
    m_maxShowCount = height / ItemHeight;
}

void CAiFaceRightInfoWidget::SetAllAiFaceInfo(int count, QByteArray faces, QByteArray picture, int width, int height)
{
    const QList<Tavrin_AIFaceInfo_CV_Face> records = CAiFaceLeftInfoWidget::faceRecords(count, faces);
    QList<int> usable;
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).CV_Attribute_age > 0)
            usable.append(i);
    }
    if (usable.isEmpty())
        return;
    const QString folder = CGlobalLogic::Instance()->getCapturePath();
    QStringList cropPaths;
    for (int i : usable) {
        const QString path = folder + QStringLiteral("/face_image_%1.png").arg(i);
        const QImage crop = cropFace(picture, width, height, records.at(i));
        // A face outside the picture is still listed, without a picture.
        if (crop.isNull() || !crop.save(path, "PNG"))
            cropPaths.append(QString());
        else
            cropPaths.append(path);
    }
    m_maxShowCount = this->height() / ItemHeight;
    for (int n = 0; n < usable.size() && n < m_maxShowCount; ++n) {
        while (m_list->count() >= m_maxShowCount)
            delete m_list->takeItem(m_list->count() - 1);
        placeFace(records.at(usable.at(n)), cropPaths.at(n));
    }
}

void CAiFaceRightInfoWidget::placeFace(const Tavrin_AIFaceInfo_CV_Face &face, const QString &cropPath)
{
    auto *item = new QListWidgetItem;
    if (!cropPath.isEmpty())
        item->setIcon(QIcon(cropPath));
    item->setText(QStringLiteral("%1 %2").arg(face.CV_Attribute_male > 0 ? m_male : m_female).arg(face.CV_Attribute_age));
    item->setSizeHint(QSize(98, 105));
    m_list->insertItem(0, item);
}
