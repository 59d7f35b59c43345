// "Auto Run with Window Start" writes a per-user autostart entry; the
// desktop's own launcher (GLib's, through `gio launch`) must start the
// executable from it, whatever its path holds. A script at the path leaves a
// marker file naming the path it was started as.
#include "CAutoStart.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestChronotabAutoStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entryStartsTheExecutable_data();
    void entryStartsTheExecutable();

private:
    QTemporaryDir m_dir;
};

void TestChronotabAutoStart::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
}

void TestChronotabAutoStart::entryStartsTheExecutable_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("plain") << "bin/Chronotab";
    QTest::newRow("blank, percent and backslash") << "Program Files/100% sure\\x/Chrono tab%s";
    QTest::newRow("quote, dollar and backtick") << "it's \"$HOME\"/`id`/Chronotab";
}

void TestChronotabAutoStart::entryStartsTheExecutable()
{
    QFETCH(QString, relativePath);
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        QSKIP("gio is not installed (package libglib2.0-bin): the autostart entry is not launched");
    const QString executable = m_dir.filePath(relativePath);
    const QString marker = m_dir.filePath(QStringLiteral("started-as"));
    QFile::remove(marker);
    QVERIFY(QDir().mkpath(QFileInfo(executable).path()));
    QFile script(executable);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$0\" > '" + marker.toUtf8() + "'\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const CAutoStart autoStart(executable);
    autoStart.apply(true);
    QVERIFY(autoStart.isEnabled());
    QProcess launch;
    launch.setProcessChannelMode(QProcess::ForwardedChannels);
    launch.start(gio, {QStringLiteral("launch"), autoStart.entryPath()});
    QVERIFY(launch.waitForFinished(30000));
    QCOMPARE(launch.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, 30000);
    QFile started(marker);
    QVERIFY(started.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(started.readAll()), executable);
    autoStart.apply(false);
    QVERIFY(!QFile::exists(autoStart.entryPath()));
}

QTEST_GUILESS_MAIN(TestChronotabAutoStart)
#include "TestChronotabAutoStart.moc"
