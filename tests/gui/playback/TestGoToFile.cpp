// "Go to File" on a local record: the desktop's file manager shows the file
// selected in its folder. Run twice: on a private session bus of
// dbus-run-session, where a fake file manager records the call it gets, and
// with no bus at all. Without a file manager the folder opens without the
// selection, and when nothing opens it the toast names the folder.
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CPlaybackRecordList.h"
#include "FancyMessageBox.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QToolButton>
#include <QtTest>

namespace {
QString toast()
{
    return FancyMessageBox::Instance()->text();
}

bool onSessionBus()
{
    return QDBusConnection::sessionBus().isConnected();
}
}

// Receives the folders the program asks the desktop to open.
class FolderCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestGoToFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fileManagerSelectsTheFile();
    void folderOpensWithoutAFileManager();
    void toastNamesTheFolderWhenNothingOpens();

private:
    // A list holding one local record of the file; its "Go to File" button.
    QToolButton *listLocalRecord();

    TestAppDir m_app;
    QString m_file;
    std::unique_ptr<CPlaybackRecordList> m_list;
    FolderCatcher m_folders;
    QProcess m_fileManager;
};

void TestGoToFile::initTestCase()
{
    CGlobalLogic::Instance();
    CModelManager::Instance();
    // A name with a blank, as recording folders often have: the URI must carry it.
    QDir().mkpath(m_app.file(QStringLiteral("Records/Local Records")));
    m_file = m_app.file(QStringLiteral("Records/Local Records/front door.avi"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
}

void TestGoToFile::init()
{
    FancyMessageBox::Instance()->setText(QString());
    m_folders.opened.clear();
    m_list = std::make_unique<CPlaybackRecordList>(256, nullptr);
}

void TestGoToFile::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_list.reset();
    if (m_fileManager.state() != QProcess::NotRunning) {
        m_fileManager.terminate();
        m_fileManager.waitForFinished(5000);
    }
}

void TestGoToFile::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

QToolButton *TestGoToFile::listLocalRecord()
{
    Tavrin_RecordInfo record;
    record.DeviceID = 4;
    record.Channel = 0;
    record.RecordType = 4;   // manual: a type that offers "Go to File"
    record.Begin = 1900000000;
    record.End = record.Begin + 60;
    record.FileSize = 2048;
    setField(record.FileName, m_file);
    m_list->onGetRecordSource(1);
    m_list->onRecordSearched(4, 0, record, 0);
    QToolButton *button = m_list->openButton(0);
    return button && button->toolTip() == QStringLiteral("Go to File") ? button : nullptr;
}

void TestGoToFile::fileManagerSelectsTheFile()
{
    if (!onSessionBus())
        QSKIP("No session bus: the file manager call is tested under dbus-run-session (package dbus)");
    const QString calls = m_app.file(QStringLiteral("file-manager-calls.txt"));
    m_fileManager.setProcessChannelMode(QProcess::ForwardedChannels);
    m_fileManager.start(QCoreApplication::applicationDirPath() + QStringLiteral("/fake_file_manager"), {calls});
    QVERIFY(m_fileManager.waitForStarted());
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1")), 30000);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_folders, "open");

    QToolButton *goTo = listLocalRecord();
    QVERIFY(goTo);
    goTo->click();
    const QByteArray expected =
        "ShowItems " + QUrl::fromLocalFile(m_file).toString(QUrl::FullyEncoded).toUtf8() + " []\n";
    QVERIFY(expected.contains("front%20door.avi"));
    QTRY_COMPARE_WITH_TIMEOUT(
        [&] {
            QFile file(calls);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }(),
        expected, 30000);
    // The file manager did it all: no plain folder, no toast.
    QVERIFY(m_folders.opened.isEmpty());
    QVERIFY(toast().isEmpty());
}

void TestGoToFile::folderOpensWithoutAFileManager()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_folders, "open");
    QToolButton *goTo = listLocalRecord();
    QVERIFY(goTo);
    goTo->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_folders.opened, QList<QUrl>({QUrl::fromLocalFile(QFileInfo(m_file).absolutePath())}),
        30000);
    QVERIFY(toast().isEmpty());
}

// The offscreen platform opens no folder.
void TestGoToFile::toastNamesTheFolderWhenNothingOpens()
{
    QToolButton *goTo = listLocalRecord();
    QVERIFY(goTo);
    goTo->click();
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("The file is in the folder %1").arg(QFileInfo(m_file).absolutePath()),
        30000);
}

QTEST_MAIN(TestGoToFile)
#include "TestGoToFile.moc"
