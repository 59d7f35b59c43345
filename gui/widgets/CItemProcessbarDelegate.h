#pragma once

#include <QStyledItemDelegate>

// Draws a cell as a progress bar with the cell's text and a percentage on top.
// The progress is read from Qt::UserRole in thousandths; -1000 marks a failure.
class CItemProcessbarDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int Complete = 1000;
    static constexpr int Failed = -1000;

    explicit CItemProcessbarDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text drawn over the bar: the cell's text, with "(n%)" once the bar shows.
    static QString barText(const QString &text, int progress);
};
