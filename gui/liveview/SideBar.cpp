#include "SideBar.h"

#include "CColorControlWidget.h"
#include "CPtzCtrlPanel.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>

namespace {
// One pair of panels serves every side bar; the first bar owns them.
QPointer<CPtzCtrlPanel> g_ptzPanel;
QPointer<CColorControlWidget> g_colorPanel;
} // namespace

SideBar::SideBar(QWidget *parent) : QFrame(parent), m_animation(new QPropertyAnimation(this, "fader", this))
{
    m_animation->setDuration(FadeMs);
    m_animation->setEndValue(0.0f);
    connect(m_animation, &QPropertyAnimation::finished, this, qOverload<>(&SideBar::onAnimationFinished));
    resize(sizeHint());
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    setWindowOpacity(0.9);
    createSharedPanels();
    connect(addAction(QStringLiteral("PTZ"), QIcon()), &QAction::toggled, this, &SideBar::onPTZContral);
    connect(addAction(QStringLiteral("VideoColor"), QIcon()), &QAction::toggled, this, &SideBar::onColorContral);
}

void SideBar::createSharedPanels()
{
    if (!g_colorPanel)
        g_colorPanel = new CColorControlWidget(this);
    if (!g_ptzPanel)
        g_ptzPanel = new CPtzCtrlPanel(this);
    g_colorPanel->installEventFilter(this);
    g_ptzPanel->installEventFilter(this);
    g_colorPanel->hide();
    g_ptzPanel->hide();
}

CPtzCtrlPanel *SideBar::ptzPanel() { return g_ptzPanel; }
CColorControlWidget *SideBar::colorPanel() { return g_colorPanel; }

void SideBar::addAction(QAction *action)
{
    action->setCheckable(true);
    m_items.append(action);
    update();
}

QAction *SideBar::addAction(const QString &text, const QIcon &icon)
{
    auto *action = new QAction(icon, text, this);
    addAction(action);
    return action;
}

int SideBar::itemsTop() const
{
    return height() / 2 - int(m_items.size()) * ItemHeight / 2;
}

QRect SideBar::itemRect(int index) const
{
    return QRect(0, itemsTop() + ItemHeight * index, width(), ItemHeight);
}

QAction *SideBar::actionAt(const QPoint &pos) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (itemRect(i).contains(pos))
            return m_items.at(i);
    }
    return nullptr;
}

void SideBar::setAnchor(QWidget *anchor)
{
    raise();
    m_anchor = anchor;
}

void SideBar::setLockedOpen(bool locked)
{
    if (m_lockedOpen == locked)
        return;
    m_lockedOpen = locked;
    show();
}

bool SideBar::isCollapsed() const
{
    return m_lockedOpen ? false : m_collapsed;
}

void SideBar::setFader(float value)
{
    m_fader = value;
    update();
}

void SideBar::setCollapsed(bool collapse, bool animate)
{
    if (m_lockedOpen)
        collapse = false;
    if (collapse && m_collapsed)
        return;
    if (!animate) {
        m_animation->stop();
        m_fader = 1.0f;
    } else if (collapse) {
        if (m_animation->state() != QAbstractAnimation::Running) {
            m_animation->setStartValue(m_fader);
            m_animation->start();
        }
        return;
    }
    m_collapsed = collapse;
    relayout();
}

void SideBar::onAnimationFinished()
{
    onAnimationFinished(true);
}

void SideBar::onAnimationFinished(bool check)
{
    if (check)
        setCollapsed(m_fader == 0.0f, false);
    relayout();
}

void SideBar::relayout()
{
    m_fader = 1.0f;
    resize(sizeHint());
    placeBesideAnchor();
    update();
}

void SideBar::placeBesideAnchor()
{
    if (!m_anchor)
        return;
    resize(sizeHint());
    const int x = qMax(0, m_anchor->width() - width());
    const int y = qMax(0, (m_anchor->height() - height()) / 2);
    QPoint target = m_anchor->mapToGlobal(QPoint(x, y));
    // A child bar is placed in its parent's coordinates, a window on screen.
    if (!isWindow() && parentWidget())
        target = parentWidget()->mapFromGlobal(target);
    if (pos() != target)
        move(target);
}

QSize SideBar::sizeHint() const
{
    const int itemsHeight = int(m_items.size()) * ItemHeight;
    if (isCollapsed()) {
        const int h = m_anchor ? qMin(itemsHeight, m_anchor->height()) : itemsHeight;
        return QSize(CollapsedWidth, h);
    }
    return QSize(ExpandedWidth, itemsHeight);
}

QSize SideBar::minimumSizeHint() const
{
    return sizeHint();
}

bool SideBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        setCollapsed(false, false);
        return false;
    case QEvent::Enter:
        if (!m_paintingOn) {
            m_paintingOn = true;
            update();
        }
        return QFrame::event(event);
    case QEvent::Leave: {
        if (!m_lockedOpen)
            setCollapsed(true, true);
        // Leaving past the right edge means the pointer left the video area.
        if (QCursor::pos().x() >= mapToGlobal(rect().topRight()).x())
            m_paintingOn = false;
        return QFrame::event(event);
    }
    default:
        return QFrame::event(event);
    }
}

bool SideBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        const int item = (watched == g_ptzPanel) ? 0 : (watched == g_colorPanel ? 1 : -1);
        if (item >= 0 && item < m_items.size())
            m_items.at(item)->setChecked(false);
    }
    return QFrame::eventFilter(watched, event);
}

void SideBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = actionAt(event->position().toPoint());
    if (m_pressed) {
        m_pressed->toggle();
        emit itemPressed(m_pressed);
    }
    update();
}

void SideBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (QAction *item = actionAt(event->position().toPoint()))
        emit itemClicked(item);
    m_pressed = nullptr;
    update();
}

void SideBar::placePanel(QWidget *panel, int offsetY, bool on)
{
    if (!panel)
        return;
    panel->setVisible(on);
    if (!on)
        return;
    // Placed once shown: a dialog centres itself when it first appears.
    const QPoint barTopLeft = mapToGlobal(QPoint(0, offsetY));
    QPoint target(barTopLeft.x() - panel->width(), barTopLeft.y());
    if (!panel->isWindow() && panel->parentWidget())
        target = panel->parentWidget()->mapFromGlobal(target);
    panel->move(target);
}

void SideBar::onPTZContral(bool on)
{
    placePanel(g_ptzPanel, 0, on);
}

void SideBar::onColorContral(bool on)
{
    placePanel(g_colorPanel, ItemHeight, on);
}

void SideBar::paintEvent(QPaintEvent *event)
{
    if (!m_paintingOn)
        return;
    QPainter painter(this);
    const int alpha = int(m_fader * 200);
    if (isCollapsed()) {
        painter.drawPixmap(1, height() / 2, QPixmap(QStringLiteral(":/resources/images/arrow_left.png")));
        return;
    }
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Helvetica Neue"));
    painter.setFont(font);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, QColor(125, 125, 125, alpha));
    painter.setPen(QColor(125, 125, 125, alpha));
    painter.drawLine(exposed.topRight(), exposed.bottomRight());
    for (int i = 0; i < m_items.size(); ++i)
        paintItem(painter, i, alpha);
}

void SideBar::paintItem(QPainter &painter, int index, int alpha)
{
    const QAction *item = m_items.at(index);
    const QRect r = itemRect(index);
    if (item->isChecked()) {
        painter.fillRect(r, QColor(19, 19, 19, alpha));
        painter.setPen(QColor(9, 9, 9, alpha));
        painter.drawLine(r.topLeft(), r.topRight());
    }
    if (index == m_items.size() - 1) {
        painter.setPen(QColor(15, 15, 15, alpha));
        painter.drawLine(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1));
        painter.setPen(QColor(55, 55, 55, alpha));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (!item->isChecked()) {
        painter.setPen(QColor(15, 15, 15, alpha));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.setPen(QColor(55, 55, 55, alpha));
        painter.drawLine(r.topLeft() + QPoint(0, 1), r.topRight() + QPoint(0, 1));
    }
    const QRect iconRect(r.left(), r.top(), r.width(), 40);
    item->icon().paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.setPen(item->isChecked() ? QColor(255, 255, 255, alpha) : QColor(217, 217, 217, alpha));
    // The bar is only 40 pixels wide: a longer label gets a smaller font rather than being cut.
    const QFont normal = painter.font();
    QFont label = normal;
    while (QFontMetrics(label).horizontalAdvance(item->text()) > r.width() - 2 && label.pointSizeF() > 5)
        label.setPointSizeF(label.pointSizeF() - 0.5);
    painter.setFont(label);
    painter.drawText(QRect(r.left(), r.bottom() - 20, r.width(), 15), Qt::AlignCenter, item->text());
    painter.setFont(normal);
}
