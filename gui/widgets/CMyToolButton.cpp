#include "CMyToolButton.h"

#include <QBitmap>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

CMyToolButton::CMyToolButton(const QString &text, QWidget *parent) : QToolButton(parent)
{
    setText(text);
    setObjectName("DeviceTreeTitleButton");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CMyToolButton::setPartner(QWidget *widget)
{
    if (m_partner)
        disconnect(this, &QToolButton::clicked, m_partner, &QWidget::setVisible);
    m_partner = widget;
    if (widget)
        connect(this, &QToolButton::clicked, widget, &QWidget::setVisible);
}

void CMyToolButton::setPixmaps(const QString &normalFile, const QString &pressedFile, const QString &hoverFile,
                               const QString &disabledFile, const QRect &part)
{
    if (normalFile.isEmpty())
        return;
    const QPixmap normal = QPixmap(normalFile).copy(part);
    if (normal.isNull())
        return;
    m_normal = normal;
    m_brush = QBrush(m_normal);
    auto cut = [&part](const QString &file, QPixmap &target) {
        const QPixmap picture(file);
        if (!picture.isNull())
            target = picture.copy(part);
    };
    cut(pressedFile, m_pressed);
    cut(hoverFile, m_hover);
    cut(disabledFile, m_disabled);
    m_imageMode = true;
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMask(m_normal.mask());
}

void CMyToolButton::useImage(const QPixmap &image)
{
    if (!image.isNull())
        m_brush = QBrush(image);
}

void CMyToolButton::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (m_imageMode)
        useImage(m_pressed);
    update();
}

void CMyToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    QToolButton::mouseReleaseEvent(event);
    if (m_imageMode && !isChecked())
        useImage(m_normal);
    update();
}

void CMyToolButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    if (m_imageMode)
        useImage(m_hover);
    update();
}

void CMyToolButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    if (m_imageMode)
        useImage(isChecked() ? m_pressed : m_normal);
    update();
}

void CMyToolButton::checkStateSet()
{
    QToolButton::checkStateSet();
    if (m_partner)
        m_partner->setVisible(isChecked());
    if (m_imageMode)
        useImage(isChecked() ? m_pressed : m_normal);
}

void CMyToolButton::paintEvent(QPaintEvent *event)
{
    if (!isEnabled())
        useImage(m_disabled);
    if (!m_imageMode) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_brush);
    const QMargins margins = contentsMargins();
    painter.translate(margins.left(), margins.top());
    const QFontMetrics metrics = fontMetrics();
    if (toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
        painter.drawText(QRect(iconSize().width() + 10, 0, metrics.horizontalAdvance(text()), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    } else if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        painter.drawText(QRect(0, iconSize().height() + 10, metrics.height(), metrics.horizontalAdvance(text())),
                         Qt::AlignTop | Qt::AlignHCenter, text());
    }
}
