#include "ModelDragEntries.h"

#include <QDataStream>
#include <QMimeData>

namespace ModelDragEntries {

QString mimeType()
{
    return QStringLiteral("application/x-qabstractitemmodeldatalist");
}

bool carriesEntries(const QMimeData *mime)
{
    return mime && mime->hasFormat(mimeType());
}

QList<Entry> read(const QMimeData *mime)
{
    QList<Entry> entries;
    if (!carriesEntries(mime))
        return entries;
    QByteArray bytes = mime->data(mimeType());
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    while (!stream.atEnd()) {
        Entry entry;
        stream >> entry.row >> entry.column >> entry.roles;
        if (stream.status() != QDataStream::Ok)
            break;  // a truncated drag yields the items read so far
        entries.append(entry);
    }
    return entries;
}

} // namespace ModelDragEntries
