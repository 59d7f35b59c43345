#include "CRealPlayWidget.h"

CRealPlayWidget::CRealPlayWidget(QWidget *parent) : QWidget(parent) {}

void CRealPlayWidget::setWindowMode(int windowCount) { m_windowCount = windowCount; }

void CRealPlayWidget::onTriggerFunction(int action)
{
    // The tour itself starts once the live path offers tours.
    emit functionTriggered(action);
}
