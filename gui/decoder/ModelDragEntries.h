#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class QMimeData;

// The items a device tree drags, in Qt's item-model format: per item its row,
// column and role map. The wall and the decoder display read the roles.
namespace ModelDragEntries {

struct Entry
{
    int row = 0;
    int column = 0;
    QMap<int, QVariant> roles;
};

QString mimeType();
bool carriesEntries(const QMimeData *mime);
QList<Entry> read(const QMimeData *mime);

} // namespace ModelDragEntries
