#include "CItemOperationWidget.h"

#include <QHBoxLayout>

CItemOperationWidget::CItemOperationWidget(QWidget *parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setObjectName("ItemOperationWidget");
}

void CItemOperationWidget::addWidget(QWidget *widget)
{
    if (widget)
        m_layout->addWidget(widget, 0);
}
