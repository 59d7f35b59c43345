#include "FancyToolButton.h"

#include "PanelStyle.h"

#include <QAction>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>

FancyToolButton::FancyToolButton(QWidget *parent) : QToolButton(parent)
{
    setAttribute(Qt::WA_Hover, true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FancyToolButton::setFader(float value)
{
    m_fader = value;
    update();
}

void FancyToolButton::fadeTo(float value)
{
    auto *animation = new QPropertyAnimation(this, "fader");
    animation->setDuration(125);
    animation->setEndValue(value);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool FancyToolButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        fadeTo(1.0f);
        return false;
    case QEvent::Leave:
        fadeTo(0.0f);
        return false;
    default:
        return QToolButton::event(event);
    }
}

void FancyToolButton::actionChanged()
{
    if (!m_pinned && defaultAction())
        setVisible(defaultAction()->isVisible());
}

void FancyToolButton::pinVisible(bool visible)
{
    m_pinned = true;
    setVisible(visible);
}

bool FancyToolButton::isTitled() const
{
    return defaultAction() && defaultAction()->property("titledAction").toBool();
}

QSize FancyToolButton::sizeHint() const
{
    QSizeF size = iconSize().expandedTo(QSize(64, 38));
    if (isTitled()) {
        QFont bold = font();
        bold.setPointSize(PanelStyle::toolFontPointSize());
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int lineHeight = metrics.height();
        size.rheight() += 10;
        if (!defaultAction()->property("heading").toString().isEmpty())
            size.rheight() += lineHeight + 2;
        const QString subtitle = defaultAction()->property("subtitle").toString();
        if (!subtitle.isEmpty()) {
            size.setWidth(std::max(metrics.horizontalAdvance(subtitle), 70) + 20);
            size.rheight() += lineHeight + 2;
        }
    }
    return size.toSize();
}

QSize FancyToolButton::minimumSizeHint() const
{
    return QSize(8, 8);
}

static QPen gradientPen(const QLinearGradient &gradient)
{
    return QPen(QBrush(gradient), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void FancyToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    if (m_fader > 0 && isEnabled() && !isDown() && !isChecked()) {
        QLinearGradient grad(r.topLeft(), r.bottomLeft());
        grad.setColorAt(0, Qt::transparent);
        grad.setColorAt(0.5, QColor(255, 255, 255, int(m_fader * 40)));
        grad.setColorAt(1, Qt::transparent);
        painter.fillRect(r, grad);
        painter.setPen(gradientPen(grad));
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topRight(), r.bottomRight());
    } else if (isDown() || isChecked()) {
        QLinearGradient grad(r.topLeft(), r.topRight());
        grad.setColorAt(0, Qt::transparent);
        grad.setColorAt(0.5, QColor(0, 0, 0, 50));
        grad.setColorAt(1, Qt::transparent);
        painter.fillRect(r, grad);
        painter.setPen(gradientPen(grad));
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topLeft() + QPoint(0, 1), r.bottomLeft() + QPoint(0, 1));
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.topLeft() - QPoint(0, 1), r.bottomLeft() - QPoint(0, 1));
    }

    QRect iconRect(0, 0, 62, 62);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    if (!isTitled()) {
        iconRect.moveCenter(r.center());
        PanelStyle::paintIconWithShadow(icon(), iconRect, &painter, mode, 3, QColor(0, 0, 0, 130), QPoint(1, -2));
        return;
    }

    QFont normal = painter.font();
    normal.setPointSize(PanelStyle::toolFontPointSize());
    QFont bold = normal;
    bold.setBold(true);
    const int lineHeight = QFontMetrics(bold).height();
    const int flags = Qt::AlignCenter;
    QAction *action = defaultAction();
    const QVariant heading = action->property("heading");
    const QVariant subtitle = action->property("subtitle");
    QRect layoutRect = r;
    if (heading.isValid())
        layoutRect.setTop(layoutRect.top() + lineHeight + 4);
    if (subtitle.isValid())
        layoutRect.setBottom(layoutRect.bottom() - (lineHeight + 4));
    iconRect.moveCenter(layoutRect.center());
    PanelStyle::paintIconWithShadow(icon(), iconRect, &painter, mode, 3, QColor(0, 0, 0, 130), QPoint(1, -2));

    const QColor textColour = isEnabled() ? QColor(Qt::white) : QColor(Qt::gray);
    const QColor shadow(30, 30, 30, 80);
    painter.setFont(normal);
    auto drawShadowed = [&](const QRect &box, const QString &text) {
        if (isEnabled()) {
            painter.setPen(shadow);
            painter.drawText(box.translated(0, 1), flags, text);
        }
        painter.setPen(textColour);
        painter.drawText(box, flags, text);
    };
    const int headingY = layoutRect.center().y() - iconRect.height() / 2 - (lineHeight + 4);
    const QRect headingRect(0, headingY, width(), lineHeight);
    drawShadowed(headingRect, QFontMetrics(normal).elidedText(heading.toString(), Qt::ElideMiddle, width() - 6));

    const int subtitleY = iconRect.center().y() + iconRect.height() / 2 + 10;
    const QRect subtitleRect(0, subtitleY, width(), lineHeight);
    const QString shown = QFontMetrics(bold).elidedText(subtitle.toString(), Qt::ElideMiddle, width() - 6);
    if (isEnabled()) {
        painter.setPen(shadow);
        painter.drawText(subtitleRect.translated(0, 1), flags, shown);
    }
    if (!icon().isNull()) {
        painter.setPen(textColour);
        painter.drawText(subtitleRect, flags, shown);
    }
}
