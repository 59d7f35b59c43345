#pragma once

#include <QStyledItemDelegate>

// Draws grey grid lines along the right and bottom edge of every cell.
class CTreeGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CTreeGridDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
