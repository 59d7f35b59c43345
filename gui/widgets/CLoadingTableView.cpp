#include "CLoadingTableView.h"

#include "SkinColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QResizeEvent>
#include <QScrollBar>

CLoadingTableView::CLoadingTableView(QWidget *parent) : FreezeTableWidget(parent)
{
    verticalScrollBar()->setObjectName("VerticalScrollBar");
    horizontalScrollBar()->setObjectName("HorizontalScrollBar");

    m_overlay = new QWidget(this, Qt::WindowStaysOnTopHint);
    m_overlay->setObjectName("LoadingOverlay"); // lets the skin veil the table
    m_overlay->raise();
    auto *layout = new QHBoxLayout(m_overlay);
    layout->setAlignment(Qt::AlignCenter);
    m_busyLabel = new QLabel(m_overlay);
    m_busyLabel->setObjectName("PageDisabledForwordPic");
    m_busyLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_busyLabel->setFixedSize(124, 124);
    m_busyLabel->setBaseSize(124, 124);
    layout->addWidget(m_busyLabel, 0);
    m_movie = new QMovie(getSkinPath() + "/image/loading_64_64.gif", QByteArray(), m_overlay);
    // As on the loading pages: the animation runs only while the overlay shows.
    if (m_movie->isValid())
        m_busyLabel->setMovie(m_movie);
    m_overlay->installEventFilter(this);

    connect(this, &CLoadingTableView::showLoading, m_overlay, &QWidget::show);
    connect(this, &CLoadingTableView::hideLoading, m_overlay, &QWidget::hide);
}

bool CLoadingTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_overlay && event->type() == QEvent::Show && m_movie->isValid())
        m_movie->start();
    else if (watched == m_overlay && event->type() == QEvent::Hide)
        m_movie->stop();
    return FreezeTableWidget::eventFilter(watched, event);
}

void CLoadingTableView::resizeEvent(QResizeEvent *event)
{
    // The event may be the viewport's; the overlay covers the whole table,
    // headers included.
    m_overlay->setGeometry(rect());
    FreezeTableWidget::resizeEvent(event);
}

void CLoadingTableView::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_overlay->raise();
        if (isEnabled())
            emit hideLoading();
        else
            emit showLoading();
    }
    FreezeTableWidget::showEvent(event);
}

void CLoadingTableView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            emit hideLoading();
        else
            emit showLoading();
    }
    FreezeTableWidget::changeEvent(event);
}
