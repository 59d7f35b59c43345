#include "CDeviceTreeDelegate.h"

#include <QAbstractItemView>

namespace {
const int kFontPointSize = 10;
const int kRowHeight = 20;
}

CDeviceTreeDelegate::CDeviceTreeDelegate(QAbstractItemView *view, QObject *parent)
    : QStyledItemDelegate(parent), m_view(view)
{
    QFont font = m_view->font();
    font.setPointSize(kFontPointSize);
    m_view->setFont(font);
}

QSize CDeviceTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    return size;
}
