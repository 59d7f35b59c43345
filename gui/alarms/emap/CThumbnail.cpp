#include "CThumbnail.h"

#include <QAbstractScrollArea>
#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

CThumbnail::CThumbnail(QWidget *parent) : QWidget(parent)
{
    resetView();
}

void CThumbnail::setFullFrame()
{
    m_corners[0] = QPoint(0, 0);
    m_corners[1] = QPoint(m_width, 0);
    m_corners[2] = QPoint(m_width, m_height);
    m_corners[3] = QPoint(0, m_height);
}

void CThumbnail::resetView()
{
    setFixedSize(FoldedSide, FoldedSide);
    m_width = MapWidth;
    m_height = 150;
    m_scale = 1;
    m_ratioX = 1;
    m_ratioY = 1;
    setFullFrame();
    m_offset = QPoint(0, 0);
    m_itemPoints.clear();
    if (!m_toggle) {
        m_toggle = new QToolButton(this);
        m_toggle->setCheckable(true);
        m_toggle->setFixedSize(FoldedSide, FoldedSide);
        m_toggle->setStyleSheet(QStringLiteral(
            "QToolButton{border:0px;background-image:url(:/images/topleft.png)}"
            "QToolButton:checked{background-image:url(:/images/bottomright.png)}"));
        m_toggle->setWindowOpacity(0.8);
        connect(m_toggle, &QToolButton::clicked, this, &CThumbnail::showHide);
    }
    m_toggle->setChecked(false);
}

void CThumbnail::setPixmap(const QPixmap *picture)
{
    if (!picture || picture->isNull()) {
        m_picture = QPixmap();
        resetView();
        update();
        return;
    }
    m_picture = picture->scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_ratioX = double(m_width) / picture->width();
    m_ratioY = double(m_height) / picture->height();
    update();
}

void CThumbnail::setHeightRatio(double ratio)
{
    m_height = int(m_width * ratio);
}

QPoint CThumbnail::fromScenePoint(const QPoint &scenePoint) const
{
    return QPoint(int(scenePoint.x() * m_ratioX), int(scenePoint.y() * m_ratioY));
}

QPoint CThumbnail::toScenePoint(const QPoint &point) const
{
    return QPoint(int(point.x() / m_ratioX), int(point.y() / m_ratioY));
}

void CThumbnail::setItemPoints(const MapItemTable &items)
{
    m_itemPoints.clear();
    for (QGraphicsWidget *item : items) {
        if (item)
            m_itemPoints << fromScenePoint(item->pos().toPoint());
    }
}

void CThumbnail::updateItems(const MapItemTable &items)
{
    setItemPoints(items);
    update();
}

void CThumbnail::scaled(double scale)
{
    if (m_picture.isNull())
        return;
    m_scale = scale;
    if (scale < 1) {
        setFullFrame();
    } else {
        const int a = int(m_width / scale);
        const int b = int(m_height / scale);
        m_corners[0] = QPoint(0, 0);
        m_corners[1] = QPoint(a, 0);
        m_corners[2] = QPoint(a, b);
        m_corners[3] = QPoint(0, b);
    }
    update();
}

void CThumbnail::translate(int x, int y)
{
    if (m_scale < 1 || m_picture.isNull())
        m_offset = QPoint(0, 0);
    else
        m_offset = QPoint(int(x * m_ratioX - m_corners[2].x() / 2), int(y * m_ratioY - m_corners[2].y() / 2));
    update();
}

void CThumbnail::showHide(bool on)
{
    if (on) {
        setFixedSize(m_width + 1, m_height + 1);
        return;
    }
    setFixedSize(FoldedSide, FoldedSide);
    hide();
    show();
}

void CThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.save();
    if (!m_picture.isNull())
        painter.drawPixmap(QRect(0, 0, m_width, m_height), m_picture);
    painter.translate(m_offset);
    painter.setPen(QPen(Qt::green, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(m_corners, 4);
    painter.restore();
    painter.setPen(QPen(Qt::red, 3));
    for (const QPoint &point : std::as_const(m_itemPoints))
        painter.drawEllipse(point, 3, 3);
}

void CThumbnail::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit translateto(toScenePoint(event->position().toPoint()));
}

void CThumbnail::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        emit translateto(toScenePoint(event->position().toPoint()));
}

void CThumbnail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    auto *view = qobject_cast<QAbstractScrollArea *>(parentWidget());
    if (!view)
        return;
    const QSize area = view->viewport()->size();
    move(area.width() - width(), area.height() - height());
}
