#include "CFunToolButton.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>

namespace {
// The caption sits over the lowest 30 pixels of the picture and 10 below.
const int kCaptionHeight = 40;
const int kCaptionRise = 30;
// The panel puts 10 pixels before the group box that holds the buttons.
const int kCaptionIndent = 10;
} // namespace

CFunToolButton::CFunToolButton(QWidget *parent, QSize size)
    : QToolButton(parent), m_caption(new QLabel(parent))
{
    m_caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_caption->setFixedSize(size.width(), kCaptionHeight);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setObjectName(QStringLiteral("FunToolButtonCaption"));
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CFunToolButton::setImages(const QString &normal, const QString &hover, const QString &pressed,
                               const QString &disabled, bool styled)
{
    m_normal = normal;
    m_hover = hover;
    m_pressed = pressed;
    m_disabled = disabled;
    m_styled = styled;
    if (!QFileInfo::exists(m_hover))
        m_hover = m_pressed;
    if (!QFileInfo::exists(m_pressed)) {
        m_pressed = m_normal;
        m_hover = m_normal;
    }
    if (!QFileInfo::exists(m_disabled))
        m_disabled = m_normal;
    // The hover picture is kept, but hovering shows the pressed one.
    setStyleSheet(QStringLiteral("QToolButton{border:0px;border-image:url(%1)}"
                                 "QToolButton:hover{border:0px;border-image:url(%2);color:rgb(250,250,250)}"
                                 "QToolButton:pressed{border:0px;border-image:url(%3);color:rgb(250,250,250)}"
                                 "QToolButton:disabled{border:0px;border-image:url(%4)}")
                      .arg(m_normal, m_pressed, m_pressed, m_disabled));
}

void CFunToolButton::setCaptionAndId(const QString &caption, int id)
{
    m_caption->setText(caption);
    m_id = id;
}

void CFunToolButton::enterEvent(QEnterEvent *) {}

void CFunToolButton::leaveEvent(QEvent *) {}

void CFunToolButton::mousePressEvent(QMouseEvent *) {}

void CFunToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QRect inside(0, 0, width() + 1, height() + 1); // edges count as inside
    if (m_id >= 0 && event->button() == Qt::LeftButton && inside.contains(event->position().toPoint()))
        emit btnClicked(m_id);
}

void CFunToolButton::showEvent(QShowEvent *event)
{
    QToolButton::showEvent(event);
    m_caption->show();
    placeCaption();
}

void CFunToolButton::hideEvent(QHideEvent *event)
{
    QToolButton::hideEvent(event);
    m_caption->hide();
}

void CFunToolButton::moveEvent(QMoveEvent *event)
{
    QToolButton::moveEvent(event);
    placeCaption();
}

void CFunToolButton::placeCaption()
{
    // The button lives in the group box, the caption in the panel.
    const QPoint inGroup = pos();
    m_caption->move(inGroup.x() + kCaptionIndent, inGroup.y() + height() - kCaptionRise);
    m_caption->raise();
}
