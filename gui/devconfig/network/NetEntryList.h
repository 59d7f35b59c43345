#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;

// The type list of a network page whose record holds one entry per type the
// device offers (alarm-center protocols, registration servers): an item per
// offered entry, carrying the entry's number in its user role, so that the
// list and the record's entries may differ in count and order.
namespace NetEntryList {

// Refills list, without signals, with an item for each name that is not
// skipped (an empty name is listed empty), shown under its name in shownAs
// when it has one there; the first item is then current.
void fill(QComboBox *list, const QStringList &names, const QString &skipped,
          const QHash<QString, QString> &shownAs = {});
// The entry number of the item at position; entry 0 when there is none.
int entryAt(const QComboBox *list, int position);

} // namespace NetEntryList
