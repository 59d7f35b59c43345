#pragma once

#include "CMyFilterProxyModel.h"

// A filter proxy for one view mode; it shows no row.
class CMyModeProxyModel : public CMyFilterProxyModel
{
    Q_OBJECT
public:
    CMyModeProxyModel(int mode, QObject *parent);

    int mode() const { return m_mode; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_mode;
};
