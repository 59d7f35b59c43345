#include "DeviceValueItem.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

// Item data role that marks the device's own value; the lists' own data
// (time-zone values, language indexes) stays in Qt::UserRole.
constexpr int kMarkRole = Qt::UserRole + 0x100;

int markedIndex(const QComboBox *box)
{
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, kMarkRole).toBool())
            return i;
    return -1;
}

} // namespace

namespace DeviceValueItem {

// A short mark, and in front: the lists are narrow (100 pixels for the
// serial settings) and cut a long value at its end, and the item's tip says
// what the mark means.
QString text(const QString &value)
{
    return QCoreApplication::translate("DeviceValueItem", "* %1").arg(value);
}

void remove(QComboBox *box)
{
    const int marked = markedIndex(box);
    if (marked >= 0)
        box->removeItem(marked);
}

void removeAll(QWidget *page)
{
    for (QComboBox *box : page->findChildren<QComboBox *>()) {
        const int marked = markedIndex(box);
        if (marked < 0)
            continue;
        const bool shown = box->currentIndex() == marked;
        box->removeItem(marked);
        if (shown)
            box->setCurrentIndex(-1);
    }
}

void add(QComboBox *box, const QString &value, const QVariant &data)
{
    box->addItem(text(value), data);
    const int added = box->count() - 1;
    box->setItemData(added, true, kMarkRole);
    box->setItemData(added,
                     QCoreApplication::translate("DeviceValueItem",
                                                 "As the device is set: not one of this list's values; kept as it is"),
                     Qt::ToolTipRole);
    box->setCurrentIndex(added);
}

bool keepsStored(const QComboBox *box)
{
    return box->currentIndex() < 0 || box->currentIndex() == markedIndex(box);
}

void selectIndex(QComboBox *box, int index, const QString &value)
{
    remove(box);
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
    else
        add(box, value);
}

void selectData(QComboBox *box, const QVariant &data, const QString &value)
{
    remove(box);
    const int found = box->findData(data);
    if (found >= 0)
        box->setCurrentIndex(found);
    else
        add(box, value, data);
}

} // namespace DeviceValueItem
