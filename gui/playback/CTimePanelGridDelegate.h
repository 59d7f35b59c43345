#pragma once

#include <QStyledItemDelegate>

// Paints a cell of the time line's tree as the style does, then grey grid
// lines along its right and bottom edges over it. The time line does not
// install it.
class CTimePanelGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CTimePanelGridDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
