#include "CFuncWidgetManager.h"

#include "CRealPlayWidget.h"

CFuncWidgetManager *CFuncWidgetManager::s_instance = nullptr;

CFuncWidgetManager *CFuncWidgetManager::Instance()
{
    if (!s_instance)
        s_instance = new CFuncWidgetManager();
    return s_instance;
}

void CFuncWidgetManager::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CFuncWidgetManager::~CFuncWidgetManager()
{
    for (auto &entry : m_pages)
        delete entry.second;
}

QWidget *CFuncWidgetManager::getFuncWidget(int id)
{
    const auto found = m_pages.find(id);
    if (found != m_pages.end())
        return found->second;
    if (id < kFirstLivePage || id > kLastLivePage)
        return nullptr;
    QWidget *page = new CRealPlayWidget();
    m_pages.emplace(id, page);
    return page;
}
