#include "CAreaPictureLabel.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <cmath>

namespace {

constexpr int kPenWidth = 2;

} // namespace

CAreaPictureLabel::CAreaPictureLabel(QWidget *parent) : QLabel(parent) {}

void CAreaPictureLabel::setOutline(const QPoint &a, const QPoint &b)
{
    if (a == m_a && b == m_b)
        return;
    m_a = a;
    m_b = b;
    update();
}

bool CAreaPictureLabel::showPictureAtWidth(QLabel *label, const QString &path)
{
    const QImage picture(path);
    if (picture.isNull() || picture.width() <= 0)
        return false;
    const int width = label->width();
    const int height = int(std::trunc(double(picture.height()) / picture.width() * width));
    label->setFixedSize(width, height);
    label->setPixmap(
        QPixmap::fromImage(picture).scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return true;
}

void CAreaPictureLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_a == m_b)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(255, 0, 0), kPenWidth, Qt::SolidLine));
    painter.drawLine(m_a.x(), m_a.y(), m_a.x(), m_b.y());
    painter.drawLine(m_a.x(), m_b.y(), m_b.x(), m_b.y());
    painter.drawLine(m_b.x(), m_b.y(), m_b.x(), m_a.y());
    painter.drawLine(m_b.x(), m_a.y(), m_a.x(), m_a.y());
}
