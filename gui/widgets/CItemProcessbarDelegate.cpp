#include "CItemProcessbarDelegate.h"

#include <QPainter>

namespace {
// Below one percent the bar is a sliver and the percentage would read "(0%)".
constexpr double MinShownFraction = 0.01;
constexpr int BarInset = 2;
constexpr int BarShrink = 5;
}

CItemProcessbarDelegate::CItemProcessbarDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QString CItemProcessbarDelegate::barText(const QString &text, int progress)
{
    if (progress == Failed || progress / 1000.0 <= MinShownFraction)
        return text;
    return text + QStringLiteral("(%1%)").arg(std::min(progress, Complete) / 10);
}

void CItemProcessbarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QRect rect = option.rect;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(rect, option.palette.highlight());

    const int progress = index.data(Qt::UserRole).toInt();
    const bool failed = progress == Failed;
    const double fraction = failed ? 1.0 : progress / 1000.0;

    painter->save();
    painter->setBrush(QBrush(failed ? Qt::red : Qt::green, Qt::SolidPattern));
    painter->setPen(Qt::transparent);
    // Progress past complete is drawn as complete rather than spilling out of the cell.
    const int width = int((rect.width() - BarShrink) * std::clamp(fraction, 0.0, 1.0));
    const QRect bar(rect.x() + BarInset, rect.y() + BarInset, width, rect.height() - BarShrink);
    painter->drawRect(bar);

    // Black over the light bar; beside it the view's own text colour, so that
    // the text stays readable on a dark skin.
    const QString text = barText(index.data(Qt::EditRole).toString(), progress);
    painter->setFont(option.font);
    const QRect besideBar(bar.right() + 1, rect.y(), rect.right() - bar.right(), rect.height());
    painter->setClipRect(besideBar);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(rect, Qt::AlignCenter, text);
    painter->setClipRect(QRect(rect.x(), rect.y(), bar.right() + 1 - rect.x(), rect.height()));
    painter->setPen(Qt::black);
    painter->drawText(rect, Qt::AlignCenter, text);
    painter->restore();
}

QSize CItemProcessbarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}
