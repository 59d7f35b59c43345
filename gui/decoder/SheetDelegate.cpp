#include "SheetDelegate.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTreeView>

SheetDelegate::SheetDelegate(QTreeView *view, QObject *parent) : QItemDelegate(parent), m_view(view) {}

void SheetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.parent().isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const QBrush buttonBrush = option.palette.button();
    const QColor base = buttonBrush.gradient() || !buttonBrush.textureImage().isNull()
        ? QColor(230, 230, 230)
        : buttonBrush.color();
    const QColor dark = base.darker(150);
    const QColor light = base.lighter(130);
    const QRect r = option.rect;
    // The row above is open when the header one up shows its children.
    const bool aboveOpen = index.row() > 0 && m_view->isExpanded(index.sibling(index.row() - 1, index.column()));

    painter->save();
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, base.lighter(102));
    gradient.setColorAt(1, base.darker(106));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRect(r);
    painter->setPen(light);
    painter->drawLine(r.topLeft() + QPoint(0, aboveOpen ? 1 : 0), r.topRight() + QPoint(0, aboveOpen ? 1 : 0));
    painter->setPen(dark);
    if (aboveOpen)
        painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();

    const QRect textRect(r.left() + 18, r.top(), r.width() - 22, r.height());
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
                                                       textRect.width());
    m_view->style()->drawItemText(painter, textRect, Qt::AlignCenter, option.palette, m_view->isEnabled(), text,
                                  QPalette::ButtonText);
}

QSize SheetDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(2, 4);
}
