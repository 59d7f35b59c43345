#pragma once

// Every signal an object emits while it is watched, as "name(arg,arg)" in
// the order the class declares its signals; byte arrays show as #<size>.
#include <QMetaMethod>
#include <QSignalSpy>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class SignalLog
{
public:
    explicit SignalLog(QObject *object, const QStringList &ignored = {})
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            const QString name = QString::fromLatin1(method.name());
            if (method.methodType() == QMetaMethod::Signal && !ignored.contains(name))
                m_spies.push_back({name, std::make_unique<QSignalSpy>(object, method)});
        }
    }
    QString take()
    {
        QStringList lines;
        for (auto &spy : m_spies) {
            for (const QList<QVariant> &arguments : *spy.second) {
                QStringList values;
                for (const QVariant &value : arguments)
                    values << (value.typeId() == QMetaType::QByteArray
                                   ? "#" + QString::number(value.toByteArray().size())
                                   : value.toString());
                lines << spy.first + "(" + values.join(",") + ")";
            }
            spy.second->clear();
        }
        return lines.join(" ");
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};
