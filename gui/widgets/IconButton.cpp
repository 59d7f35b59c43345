#include "IconButton.h"

#include <QPainter>
#include <QPropertyAnimation>

IconButton::IconButton(QWidget *parent) : QToolButton(parent)
{
    setCursor(Qt::ArrowCursor);
}

void IconButton::setFader(float value)
{
    m_fader = value;
    update();
}

void IconButton::fadeTo(bool visible)
{
    auto *animation = new QPropertyAnimation(this, "fader");
    animation->setDuration(160);
    animation->setEndValue(visible ? 1.0f : 0.0f);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QIcon::Mode mode = QIcon::Normal;
    if (!isEnabled())
        mode = QIcon::Disabled;
    else if (isDown())
        mode = QIcon::Selected;
    const QPixmap picture = icon().pixmap(QSize(16, 16), mode, QIcon::Off);
    QRect target(QPoint(0, 0), picture.size() / picture.devicePixelRatio());
    target.moveCenter(rect().center());
    painter.setOpacity(m_fader);
    painter.drawPixmap(target, picture);
}
