#pragma once

#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;

// A value the device holds that one of our lists lacks: a protocol, a baud
// rate, a time zone, a language, a day/night mode, a plate prefix. Left
// without a selection the list would hide what the device is set to, and
// its first entry would change the device on the next save. So the value
// shows as an item of its own, marked as the device's, and a save that
// finds it current writes the field back as it was read.
namespace DeviceValueItem {

// What the marked item reads, for a value shown as value.
QString text(const QString &value);

// Drops the marked item an earlier fill put into the list.
void remove(QComboBox *box);
// After a read that brought nothing: every list under page loses its
// marked item and, where that was shown, shows none (the record's zeros
// are no value of the device's).
void removeAll(QWidget *page);
// Appends the marked item for value (with data as its item data, so that
// a save by item data writes the stored value) and makes it current.
void add(QComboBox *box, const QString &value, const QVariant &data = QVariant());
// True when the marked item is current, or no item is: the field keeps
// what the device sent.
bool keepsStored(const QComboBox *box);

// Selects the item at index, or the marked item for value when the list
// has no such index.
void selectIndex(QComboBox *box, int index, const QString &value);
// Selects the item whose data is data, or the marked item for value
// (carrying data) when none is.
void selectData(QComboBox *box, const QVariant &data, const QString &value);

} // namespace DeviceValueItem
