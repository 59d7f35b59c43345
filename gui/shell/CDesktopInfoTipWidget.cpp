#include "CDesktopInfoTipWidget.h"

#include "CFuncWidgetManager.h"
#include "CMainIni.h"
#include "FuncWidgetType.h"
#include "RoundedMask.h"
#include "SkinColor.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QWindow>
#include <utility>

namespace {
const int kCornerRadius = 27;
} // namespace

CDesktopInfoTipWidget::CDesktopInfoTipWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      m_movieLabel(new QLabel(this)),
      m_info(new QLabel(this)),
      m_movie(new QMovie(getSkinPath() + QStringLiteral("/image/alarmtip.gif"), QByteArray(), this))
{
    setObjectName(QStringLiteral("DesktopInfoTipWidget"));
    resize(141, 45);
    setWindowOpacity(0.85);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_movieLabel, 0, 0);
    grid->addWidget(m_info, 0, 1);
    m_movieLabel->setAlignment(Qt::AlignCenter);
    m_info->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"), 28);
    font.setBold(true);
    m_info->setFont(font);
    m_info->setText(QStringLiteral("0"));

    m_movie->start();
    const QSize frame = m_movie->currentPixmap().size();
    m_movie->stop();
    m_movieLabel->setMovie(m_movie);
    m_movieLabel->setObjectName(QStringLiteral("DesktopInfoForwordMovie"));
    m_movieLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_info->setObjectName(QStringLiteral("DesktopInfoLabel"));
    setFixedHeight(frame.height());
    setToolTip(tr("Double click to see the messages"));

    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    connect(this, &CDesktopInfoTipWidget::setActionText, factory, &CFuncWidgetManager::onSetActionText);
    connect(factory, &CFuncWidgetManager::setAlarmTipWidget, this, &CDesktopInfoTipWidget::onSetAlarmTipWidget);
}

void CDesktopInfoTipWidget::stayOver(QWidget *window)
{
    if (m_over)
        m_over->removeEventFilter(this);
    m_over = window;
    if (!window)
        return;
    window->installEventFilter(this);
    // The shows and hides of the program's other windows tell when a window
    // that stays on top comes or goes.
    qApp->installEventFilter(this);
    followWindow();
}

QWidget *CDesktopInfoTipWidget::windowToStayOver() const
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window != m_over && window->isVisible() && window->windowType() == Qt::Window
            && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    return m_over;
}

// A window manager minimises a transient with its window: while the window
// is minimised the tip floats on its own, so that the count stays in sight on
// the desktop, and a tip minimised together with it comes back. The window
// system reads the relation when a window is mapped, so a shown tip is mapped
// again.
void CDesktopInfoTipWidget::followWindow()
{
    if (!m_over)
        return;
    QWidget *over = windowToStayOver();
    winId();
    over->winId();
    const bool alone = over->isMinimized();
    QWindow *wanted = alone ? nullptr : over->windowHandle();
    const bool minimisedWithIt = alone && (windowState() & Qt::WindowMinimized);
    if (windowHandle()->transientParent() == wanted && !minimisedWithIt)
        return;
    windowHandle()->setTransientParent(wanted);
    if (isVisible()) {
        hide();
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
}

void CDesktopInfoTipWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (m_over && event->type() == QEvent::WindowStateChange)
        followWindow();
}

// A window turning into a top-level one or back is shown or hidden midway:
// the tip follows once the change is done.
void CDesktopInfoTipWidget::followWindowSoon()
{
    if (std::exchange(m_followQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followQueued = false;
            followWindow();
        },
        Qt::QueuedConnection);
}

bool CDesktopInfoTipWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_over && type == QEvent::WindowStateChange)
        followWindow();
    else if ((type == QEvent::Show || type == QEvent::Hide) && watched != this && watched->isWidgetType()
             && static_cast<QWidget *>(watched)->isWindow()
             && static_cast<QWidget *>(watched)->windowType() == Qt::Window)
        followWindowSoon();
    return QWidget::eventFilter(watched, event);
}

void CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum(int, int unprocessed)
{
    const QColor colour = unprocessed > 0 ? QColor(Qt::red) : QColor(Qt::black);
    QPalette palette = m_info->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_info->setPalette(palette);
    // The skin's style sheet would paint over the palette colour.
    m_info->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    if (unprocessed > 0) {
        m_info->setText(QString::number(unprocessed));
        m_movie->start();
    } else {
        m_info->setText(QStringLiteral("0"));
        m_movie->stop();
    }
}

void CDesktopInfoTipWidget::onSetAlarmTipWidget()
{
    if (m_shown) {
        emit setActionText(tr("Show alarm tip"));
        hide();
    } else {
        emit setActionText(tr("Hide alarm tip"));
        show();
    }
    m_shown = !m_shown;
}

void CDesktopInfoTipWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        m_dragged = false;
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        if (!m_menu) {
            m_menu = new QMenu(this);
            connect(m_menu->addAction(tr("Hide")), &QAction::triggered, this,
                    &CDesktopInfoTipWidget::onSetAlarmTipWidget);
        }
        m_menu->exec(QCursor::pos());
    }
}

// Where the operator put the tip, it comes back at the next start.
void CDesktopInfoTipWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && std::exchange(m_dragged, false))
        CMainIni::setAlarmTipPlace(pos());
    event->accept();
}

void CDesktopInfoTipWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        emit showFunction(FuncWidget_AlarmInfo);
}

void CDesktopInfoTipWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        m_dragged = true;
        event->accept();
    }
}

void CDesktopInfoTipWidget::resizeEvent(QResizeEvent *event)
{
    setMask(makeRoundedMask(size(), kCornerRadius));
    QWidget::resizeEvent(event);
}
