#include "CUserManageWidget.h"

#include "CUserListWidget.h"

#include <QStackedLayout>

CUserManageWidget::CUserManageWidget(QWidget *parent) : CDropWidget(parent), m_list(new CUserListWidget(this))
{
    setObjectName(QStringLiteral("MainWidget_UserManageWidget"));
    auto *layout = new QStackedLayout(this);
    layout->addWidget(m_list);
}
