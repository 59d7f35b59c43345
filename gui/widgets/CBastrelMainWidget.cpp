#include "CBastrelMainWidget.h"

#include "CFuncWidgetManager.h"

CBastrelMainWidget::CBastrelMainWidget(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void CBastrelMainWidget::onSelectedFuction(int id)
{
    QWidget *page = CFuncWidgetManager::Instance()->getFuncWidget(id);
    if (page)
        m_currentPage = page;
    emit functionSelected(id);
}
