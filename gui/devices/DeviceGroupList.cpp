#include "DeviceGroupList.h"

#include "CGlobalLogic.h"

#include <QComboBox>
#include <QCoreApplication>
#include <vector>

int DeviceGroupList::fill(QComboBox *box, const char *context)
{
    box->clear();
    std::vector<Tavrin_DeviceGroupInfo> groups(kListSize);
    int count = kListSize;
    if (CGlobalLogic::Instance()->getGroupList(groups.data(), &count) <= 0)
        return 0;
    int widest = 0;
    for (int i = 0; i < count && i < kListSize; ++i) {
        const Tavrin_DeviceGroupInfo &group = groups[size_t(i)];
        const QByteArray stored(group.Name, int(qstrnlen(group.Name, sizeof group.Name)));
        const QString text = group.ID == 0 ? QCoreApplication::translate(context, stored.constData())
                                           : QString::fromLocal8Bit(stored);
        box->addItem(text, group.ID);
        widest = qMax(widest, int(text.toLocal8Bit().size()));
    }
    return widest;
}
