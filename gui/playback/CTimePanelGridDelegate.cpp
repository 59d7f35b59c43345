#include "CTimePanelGridDelegate.h"

#include <QPainter>

CTimePanelGridDelegate::CTimePanelGridDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void CTimePanelGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(Qt::gray);
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
