#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Fixes the tree's font size and row height.
class CDeviceTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CDeviceTreeDelegate(QAbstractItemView *view, QObject *parent = nullptr);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
};
