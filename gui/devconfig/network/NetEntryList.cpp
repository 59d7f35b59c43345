#include "NetEntryList.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace NetEntryList {

void fill(QComboBox *list, const QStringList &names, const QString &skipped, const QHash<QString, QString> &shownAs)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (int entry = 0; entry < names.size(); ++entry) {
        const QString &name = names[entry];
        if (name != skipped)
            list->addItem(shownAs.value(name, name), entry);
    }
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

int entryAt(const QComboBox *list, int position)
{
    if (position < 0 || position >= list->count())
        return 0;
    return list->itemData(position).toInt();
}

} // namespace NetEntryList
