#include "CAlarmLinkNodeWidget.h"

#include "CTourNodeWnd.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

CAlarmLinkNodeWidget::CAlarmLinkNodeWidget(QWidget *parent)
    : QWidget(parent), m_title(new QLabel(QStringLiteral("Project 1"), this)), m_close(new QToolButton(this)),
      m_preview(new CTourNodeWnd(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_title->setFixedHeight(20);
    grid->addWidget(m_title, 0, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    m_close->setFixedSize(20, 20);
    m_close->setObjectName(QStringLiteral("TabCloseButton"));
    grid->addWidget(m_close, 0, 2);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_preview, 1, 0, 1, 3);
    connect(m_close, &QToolButton::clicked, this, &CAlarmLinkNodeWidget::onClose);
    connect(m_preview, &CTourNodeWnd::clicked, this, &CAlarmLinkNodeWidget::onEdit);
}

void CAlarmLinkNodeWidget::setProject(int index, AlarmLinkSetInfo info)
{
    m_title->setText(tr("Alarm Link Project"));
    m_index = index;
    m_preview->setWndCount(info.wndNum);
}

void CAlarmLinkNodeWidget::onClose()
{
    emit remove(m_index);
}

void CAlarmLinkNodeWidget::onEdit()
{
    emit edit(m_index);
}
