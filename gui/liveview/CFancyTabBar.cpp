#include "CFancyTabBar.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>

CFancyTabBar::CFancyTabBar(QWidget *parent)
    : QFrame(parent), m_animation(new QPropertyAnimation(this, "fader", this))
{
    m_animation->setDuration(FadeMs);
    m_animation->setEndValue(0.0f);
    connect(m_animation, &QPropertyAnimation::finished, this,
            qOverload<>(&CFancyTabBar::onAnimationFinished));
    resize(sizeHint());
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void CFancyTabBar::setFader(float value)
{
    m_fader = value;
    update();
}

// An unpinned handle lives inside its anchor; a pinned one stays a window of
// its own at the anchor's top-right corner, until the next collapse or
// expand docks it at the anchor's right edge.
void CFancyTabBar::setAnchorWidget(QWidget *anchor)
{
    m_anchor = anchor;
    if (!anchor)
        return;
    if (m_pinned) {
        move(anchor->mapToGlobal(anchor->rect().topRight()));
        return;
    }
    setParent(anchor);
    show();
    dockToAnchor();
}

bool CFancyTabBar::isCollapsed() const
{
    return m_pinned ? false : m_collapsed;
}

void CFancyTabBar::setCollapsed(bool collapse, bool animate)
{
    if (m_pinned)
        collapse = false;
    if (animate && collapse) {
        // Start from whatever the fader holds now; a running fade goes on.
        if (m_animation->state() != QAbstractAnimation::Running) {
            m_animation->setStartValue(m_fader);
            m_animation->start();
        }
        return;
    }
    if (animate) {
        m_collapsed = false;
        onAnimationFinished(false);
        return;
    }
    m_animation->stop();
    setFader(1.0f);
    m_collapsed = collapse;
    onAnimationFinished(false);
}

void CFancyTabBar::onAnimationFinished()
{
    onAnimationFinished(true);
}

void CFancyTabBar::onAnimationFinished(bool fromFade)
{
    if (fromFade)
        m_collapsed = (m_fader == 0.0f);
    m_fader = 1.0f;
    resize(sizeHint());
    dockToAnchor();
    update();
}

void CFancyTabBar::dockToAnchor()
{
    if (!m_anchor)
        return;
    const int dx = qMax(0, m_anchor->width() - width());
    const int dy = qMax(0, m_anchor->height() - height());
    const QPoint inAnchor(dx, dy / 2);
    if (isWindow())
        move(m_anchor->mapToGlobal(inAnchor));
    else
        move(inAnchor);
}

QSize CFancyTabBar::sizeHint() const
{
    return QSize(m_collapsed ? CollapsedWidth : ExpandedWidth, BarHeight);
}

QSize CFancyTabBar::minimumSizeHint() const
{
    return sizeHint();
}

bool CFancyTabBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        setCollapsed(false, false);
        emit mouseEnter();
        return false;
    case QEvent::Leave:
        if (!m_pinned)
            setCollapsed(true, true);
        return false;
    default:
        return QFrame::event(event);
    }
}

void CFancyTabBar::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setOpacity(m_fader);
    if (isCollapsed()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawPixmap(1, height() / 2, QPixmap(QStringLiteral(":/resources/images/arrow_left.png")));
    } else {
        painter.fillRect(rect(), QColor(100, 100, 100, int(m_fader * 80)));
    }
}
