#pragma once

#include "CDropWidget.h"

class CUserListWidget;

// The local user accounts page: one tile per account of the store, for the
// administrator to add, rename, re-password, give rights to and remove.
class CUserManageWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CUserManageWidget(QWidget *parent);

    CUserListWidget *userList() const { return m_list; }

private:
    CUserListWidget *m_list;
};
