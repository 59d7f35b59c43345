#include "CMyFilterProxyModel.h"

CMyFilterProxyModel::CMyFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
}

void CMyFilterProxyModel::setRejectAll(bool reject)
{
    m_rejectAll = reject;
    invalidateFilter();
}

bool CMyFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_rejectAll)
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
