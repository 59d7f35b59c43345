#include "CItemOperationWidget.h"

#include <QHBoxLayout>
#include <QVariant>

namespace {
const char *const kValueProperty = "itemOperationValue";
}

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

void CItemOperationWidget::addWidget(QWidget *widget, int value)
{
    if (!widget)
        return;
    m_layout->addWidget(widget, 0);
    // Kept on the widget itself, so a button deleted later leaves nothing behind.
    widget->setProperty(kValueProperty, value);
}

int CItemOperationWidget::widgetValue(QWidget *widget) const
{
    if (!widget || widget->parentWidget() != this)
        return -1;
    const QVariant value = widget->property(kValueProperty);
    return value.isValid() ? value.toInt() : -1;
}
