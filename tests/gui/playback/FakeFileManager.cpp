// A stand-in for the desktop's file manager on a test's private session bus:
// it owns org.freedesktop.FileManager1 and writes each ShowItems call it is
// asked to the file named by its argument, one call a line.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QStringList>

class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    explicit FakeFileManager(const QString &record) : m_record(record) {}

public slots:
    Q_SCRIPTABLE void ShowItems(const QStringList &uris, const QString &startupId)
    {
        QFile file(m_record);
        if (file.open(QIODevice::Append))
            file.write(QStringLiteral("ShowItems %1 [%2]\n").arg(uris.join(QLatin1Char(' ')), startupId).toUtf8());
    }

private:
    QString m_record;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    FakeFileManager manager(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object first, so that no call finds the name without it.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                            QDBusConnection::ExportScriptableSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.FileManager1")))
        return 1;
    return app.exec();
}

#include "FakeFileManager.moc"
