#include "CPlayBackViewWidget.h"

#include "CToolButtonPainter.h"
#include "QSubWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

CPlayBackViewWidget::CPlayBackViewWidget(QWidget *parent, int windowIndex, int titleStyle, int cellMode)
    : CVideoWidget(parent, windowIndex, titleStyle, cellMode)
    , m_close(new QToolButton(titleBar()))
    , m_snapshot(new QToolButton(titleBar()))
    , m_textLabel(new QLabel(titleBar()))
{
    m_close->setMaximumSize(18, 18);
    m_close->setFocusPolicy(Qt::TabFocus);
    m_close->setToolTip(tr("Close"));
    m_close->setIcon(QIcon(QStringLiteral(":/resources/images/close.png")));

    m_snapshot->setMaximumSize(18, 18);
    m_snapshot->setFocusPolicy(Qt::TabFocus);
    m_snapshot->setToolTip(tr("Snapshot"));
    QIcon snapshot;
    snapshot.addFile(QStringLiteral(":/resources/images/snapshot.png"), QSize(), QIcon::Normal, QIcon::Off);
    snapshot.addFile(QStringLiteral(":/resources/images/snapshot2.png"), QSize(20, 20), QIcon::Selected, QIcon::Off);
    m_snapshot->setIcon(snapshot);
    m_snapshot->installEventFilter(CToolButtonPainter::Instance());

    m_textLabel->setMinimumWidth(20);
    m_textLabel->setMaximumWidth(150);
    m_textLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_textLabel->setFocusPolicy(Qt::NoFocus);
    m_textLabel->setStyleSheet(QStringLiteral("QComboBox{background-color:transparent;color:rgb(0,255,0);}"));

    m_titleLayout->addWidget(m_textLabel);
    m_titleLayout->addWidget(m_snapshot);
    m_titleLayout->addWidget(m_close);
    m_snapshot->hide();

    connect(m_snapshot, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onCaptureClick);
    connect(m_close, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onStopClick);
    connect(surface(), &QSubWidget::sig_setText, m_textLabel, &QLabel::setText);
}

void CPlayBackViewWidget::OnActive(bool active, bool) { CVideoWidget::OnActive(active, false); }

void CPlayBackViewWidget::slot_onStopClick()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Stop);
}

void CPlayBackViewWidget::slot_onCaptureClick()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Capture);
}

void CPlayBackViewWidget::slot_resetWnd() { CVideoWidget::slot_resetWnd(); }

void CPlayBackViewWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (surface()->isPlaying())
        titleBar()->show();
}

void CPlayBackViewWidget::hideEvent(QHideEvent *) {}

void CPlayBackViewWidget::enterEvent(QEnterEvent *)
{
    if (surface()->isPlaying())
        titleBar()->show();
}

void CPlayBackViewWidget::leaveEvent(QEvent *) { titleBar()->hide(); }
