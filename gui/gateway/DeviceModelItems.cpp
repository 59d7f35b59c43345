#include "DeviceModelItems.h"

#include "SkinColor.h"

namespace DeviceModelItems {

QIcon skinIcon(const char *relative)
{
    return QIcon(getSkinPath() + QLatin1String(relative));
}

QStandardItem *tableItem(const QString &text, bool editable)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(editable);
    return item;
}

void setTextAndTip(QStandardItem *item, const QString &text)
{
    item->setText(text);
    item->setToolTip(text);
}

void setCellText(QStandardItem *item, const QString &text)
{
    item->setData(text, Qt::EditRole);
    item->setTextAlignment(Qt::AlignCenter);
}

} // namespace DeviceModelItems
