#include "CMainTab.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QSize kPagePictureSize(320, 180);
const QSize kIconPictureSize(50, 50);
} // namespace

CMainTab::CMainTab(QWidget *parent)
    : QWidget(parent), m_button(new QToolButton(this)), m_closeButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("MainTab"));
    setAcceptDrops(false);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_button->setObjectName(QStringLiteral("MainTapButton"));
    m_button->setCheckable(true);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setFixedHeight(75);
    m_button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(m_button);
    m_closeButton->setObjectName(QStringLiteral("TabCloseButton"));
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->hide();
    // The button covers the whole tab and takes every press and move: the
    // tab watches them there, or a drag could never start.
    m_button->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &CMainTab::clicked);
    connect(m_button, &QToolButton::toggled, this, &CMainTab::onToggled);
    connect(m_closeButton, &QToolButton::clicked, this, &CMainTab::onClosed);
}

void CMainTab::setTabInfo(const sTabInfo &info, QSize iconSize)
{
    m_info = info;
    m_button->setText(info.name);
    m_button->setIcon(info.icon);
    m_button->setIconSize(iconSize);
}

void CMainTab::onClosed()
{
    emit closed(m_button);
}

void CMainTab::onToggled(bool) {}

void CMainTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_closeButton->move(width() - 20, -1);
    m_closeButton->raise();
}

void CMainTab::mousePressEvent(QMouseEvent *event)
{
    notePress(event, event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CMainTab::notePress(const QMouseEvent *event, QPoint at)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = at;
}

bool CMainTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_button)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        m_dragEnded = false;
        notePress(press, m_button->mapTo(this, press->position().toPoint()));
        break;
    }
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (dragIfMoved(move, m_button->mapTo(this, move->position().toPoint()))) {
            // The drag took the release: the button must neither keep its
            // press nor take the release it may still be sent as a click,
            // which would call the function back into this window.
            m_button->setDown(false);
            m_dragEnded = true;
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragEnded) {
            m_dragEnded = false;
            return true;
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void CMainTab::enterEvent(QEnterEvent *event)
{
    if (m_info.closable)
        m_closeButton->show();
    QWidget::enterEvent(event);
}

void CMainTab::leaveEvent(QEvent *event)
{
    m_closeButton->hide();
    QWidget::leaveEvent(event);
}

QPixmap CMainTab::dragPicture() const
{
    if (m_info.widget)
        return m_info.widget->grab().scaled(kPagePictureSize, Qt::IgnoreAspectRatio);
    return m_info.icon.pixmap(kIconPictureSize);
}

void CMainTab::mouseMoveEvent(QMouseEvent *event)
{
    dragIfMoved(event, event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

bool CMainTab::dragIfMoved(const QMouseEvent *event, QPoint at)
{
    const bool dragging = (event->buttons() & Qt::LeftButton) && m_info.closable && m_button->isChecked()
                          && (at - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
    if (!dragging)
        return false;
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("Type"), QByteArrayLiteral("123456"));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(dragPicture());
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    // Dropped outside any tab bar (desktop, a page): a window of its own.
    if (action == Qt::MoveAction || action == Qt::IgnoreAction) {
        const sTabInfo info = m_info;
        emit closed(m_button);
        emit dropWidget(info, 0);
    }
    return true;
}
