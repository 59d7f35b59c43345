#include "CTourViewWidget.h"

#include <QHBoxLayout>
#include <QToolButton>

CTourViewWidget::CTourViewWidget(QWidget *parent, int index, int titleStyle, int cellMode)
    : CVideoWidget(parent, index, titleStyle, cellMode)
    , m_closeButton(new QToolButton(titleBar()))
{
    m_closeButton->setMaximumSize(18, 18);
    m_closeButton->setFocusPolicy(Qt::TabFocus);
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setIcon(QIcon(QStringLiteral(":/resources/images/close.png")));
    m_titleLayout->addWidget(m_closeButton);
    titleBar()->raise();
    connect(m_closeButton, &QToolButton::clicked, this, &CTourViewWidget::slot_onStopClick);
}

void CTourViewWidget::slot_onStopClick()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Stop);
}

void CTourViewWidget::OnActive(bool active, bool)
{
    CVideoWidget::OnActive(active, false);
    titleBar()->setVisible(isActive());
}

void CTourViewWidget::showEvent(QShowEvent *event)
{
    // The surface is not put back into the layout on show.
    QFrame::showEvent(event);
}
