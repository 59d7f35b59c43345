#pragma once

#include <QSortFilterProxyModel>

// Filter proxy of the filter tree view; can hide every row at once.
class CMyFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CMyFilterProxyModel(QObject *parent);

    void setRejectAll(bool reject);
    bool rejectAll() const { return m_rejectAll; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_rejectAll = false;
};
