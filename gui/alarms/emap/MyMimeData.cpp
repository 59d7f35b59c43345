#include "MyMimeData.h"

#include <QRegularExpression>

MyMimeData::MyMimeData() : m_formats({QStringLiteral("mydata"), QStringLiteral("id")}) {}

bool MyMimeData::hasFormat(const QString &mimeType) const
{
    return m_formats.contains(mimeType) || QMimeData::hasFormat(mimeType);
}

bool MyMimeData::isChannelId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,10}_[0-9]{1,5}$"));
    return pattern.match(id).hasMatch();
}
