#include "ArgumentRecord.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace ArgumentRecord {

QStringList arguments(int argc, char *argv[])
{
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

bool recordIfAsked(const QStringList &arguments)
{
    const QString path = qEnvironmentVariable("TAVRIN_RECORD_ARGUMENTS");
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonArray::fromStringList(arguments)).toJson());
    return file.commit();
}

QStringList read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array())
        arguments << value.toString();
    return arguments;
}

} // namespace ArgumentRecord
