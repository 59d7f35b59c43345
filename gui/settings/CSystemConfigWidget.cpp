#include "CSystemConfigWidget.h"

#include "CSysBaseConfig.h"

#include <QGridLayout>
#include <QTabWidget>

CSystemConfigWidget::CSystemConfigWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("SystemConfigWidget"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(35, 30, 35, 30);
    auto *tabs = new QTabWidget(this);
    tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(tabs, 0, 0);
    m_baseConfig = new CSysBaseConfig(tabs);
    m_baseConfig->setObjectName(QStringLiteral("BasicConfig"));
    m_baseConfig->setStyleSheet(QStringLiteral("#BasicConfig{background:transparent;}"));
    m_baseConfig->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tabs->addTab(m_baseConfig, tr("Basic Config"));
}
