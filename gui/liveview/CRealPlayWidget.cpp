#include "CRealPlayWidget.h"

CRealPlayWidget::CRealPlayWidget(QWidget *parent, int firstWindowNumber)
    : QWidget(parent), m_firstWindow(firstWindowNumber)
{
}

void CRealPlayWidget::setWindowMode(int windowCount) { m_windowCount = windowCount; }

void CRealPlayWidget::onTriggerFunction(int action)
{
    // The tour itself starts once the live path offers tours.
    emit functionTriggered(action);
}

void CRealPlayWidget::closeAllVideo(int value)
{
    if (value != m_firstWindow)
        return;
    // The page opens no video yet, so there is nothing to close.
}
