#include "CTreeGridDelegate.h"

#include <QPainter>

CTreeGridDelegate::CTreeGridDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void CTreeGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QPen pen = painter->pen();
    pen.setColor(Qt::gray);
    painter->save();
    painter->setPen(pen);
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
    QStyledItemDelegate::paint(painter, option, index);
}

QSize CTreeGridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(2, 6);
}
