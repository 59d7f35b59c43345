#include "CXmlDecoderPreProgramManager.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString xmllint(const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("xmllint"), arguments);
    process.waitForFinished(30000);
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitCode() == 0 ? QString() : QString::fromUtf8(process.readAllStandardError());
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DecoderWindow *window(int device, const QString &name, const QRect &rect)
{
    auto *w = new DecoderWindow;
    w->deviceId = device;
    w->name = name;
    w->rect = rect;
    return w;
}

} // namespace

// The schemes file: written, checked by xmllint, read back; files that do not
// read whole; the names the manager gives new schemes.
class TestDecoderSchemes : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); m_path = m_dir.filePath("DecoderXml.xml"); QFile::remove(m_path); QFile::remove(m_path + ".bak"); }
    void roundTripCheckedByXmllint();
    void readingFiles_data();
    void readingFiles();
    void unreadableFileIsKeptBeforeTheFirstSave_data();
    void unreadableFileIsKeptBeforeTheFirstSave();
    void firstStartWritesAFileWithoutBackup();
    void createdNamesAndIds();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestDecoderSchemes::roundTripCheckedByXmllint()
{
    {
        CXmlDecoderPreProgramManager manager;
        QCOMPARE(manager.loadFile(m_path), int(CXmlDecoderPreProgramManager::FileFailed));
        DecoderProgram *hall = manager.createProgram(QStringLiteral("Hall <\"east\"> & Café"));
        hall->used = true;
        hall->windows.append(window(7, QStringLiteral("Decoder 7 ü"), QRect(300, 120, 100, 80)));
        hall->windows.append(window(8, QStringLiteral("not placed"), QRect()));
        hall->windows.append(window(-1, QStringLiteral("no device"), QRect(0, 0, 50, 50)));
        DecoderProgram *night = manager.createProgram(QStringLiteral("Night"));
        night->windows.append(window(9, QStringLiteral("D9"), QRect(0, 0, 2000, 1000)));
        QCOMPARE(manager.saveFile(), 0);
    }
    QCOMPARE(xmllint({"--noout", m_path}), QString());
    QString count;
    QCOMPARE(xmllint({"--xpath", "count(/PPRPROGRAM/PROGRAM/WND)", m_path}, &count), QString());
    QCOMPARE(count.trimmed(), QString("2"));  // the null rectangle and the negative id are left out
    QString wnd;
    QCOMPARE(xmllint({"--xpath", "string(/PPRPROGRAM/PROGRAM[@id='1']/WND/@right)", m_path}, &wnd), QString());
    QCOMPARE(wnd.trimmed(), QString("399"));
    QString name;
    QCOMPARE(xmllint({"--xpath", "string(/PPRPROGRAM/PROGRAM[@id='1']/@name)", m_path}, &name), QString());
    QCOMPARE(name.trimmed(), QStringLiteral("Hall <\"east\"> & Café"));
    QString index;
    QCOMPARE(xmllint({"--xpath", "string(/PPRPROGRAM/GLOBAL/@index)", m_path}, &index), QString());
    QCOMPARE(index.trimmed(), QString("3"));

    CXmlDecoderPreProgramManager reread;
    QCOMPARE(reread.loadFile(m_path), 0);
    QCOMPARE(reread.programs().size(), 2);
    const DecoderProgram *hall = reread.findProgramById(1);
    QVERIFY(hall);
    QVERIFY(hall->used);
    QCOMPARE(hall->name, QStringLiteral("Hall <\"east\"> & Café"));
    QCOMPARE(hall->windows.size(), 1);
    QCOMPARE(hall->windows.first()->name, QStringLiteral("Decoder 7 ü"));
    QCOMPARE(hall->windows.first()->rect, QRect(300, 120, 100, 80));
    QVERIFY(!reread.findProgramById(2)->used);
    QCOMPARE(reread.nextProgramId(), 3);
}

void TestDecoderSchemes::readingFiles_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("nextId");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PPRPROGRAM>";
    QTest::newRow("global index is the next id")
        << head + "<PROGRAM id=\"1\" name=\"A\" used=\"0\"/><PROGRAM id=\"2\" name=\"B\" used=\"1\"/><GLOBAL index=\"7\"/></PPRPROGRAM>"
        << 0 << QList<int>{1, 2} << 7;
    QTest::newRow("no global starts again at 1")
        << head + "<PROGRAM id=\"4\" name=\"A\" used=\"0\"/></PPRPROGRAM>" << 0 << QList<int>{4} << 1;
    QTest::newRow("an unnamed scheme ends the list")
        << head + "<PROGRAM id=\"1\" name=\"A\" used=\"0\"/><PROGRAM id=\"2\" name=\"\" used=\"0\"/>"
                  "<PROGRAM id=\"3\" name=\"C\" used=\"0\"/><GLOBAL index=\"4\"/></PPRPROGRAM>"
        << 0 << QList<int>{1} << 4;
    QTest::newRow("a window without top")
        << head + "<PROGRAM id=\"1\" name=\"A\" used=\"0\"/><PROGRAM id=\"2\" name=\"B\" used=\"0\">"
                  "<WND devID=\"3\" name=\"x\" left=\"1\" right=\"5\" bottom=\"5\"/></PROGRAM></PPRPROGRAM>"
        << -401 << QList<int>{1} << 1;
    QTest::newRow("a window without device")
        << head + "<PROGRAM id=\"1\" name=\"A\" used=\"0\"><WND name=\"x\" left=\"1\" top=\"1\" right=\"5\" bottom=\"5\"/></PROGRAM></PPRPROGRAM>"
        << -402 << QList<int>{} << 1;
    QTest::newRow("the later of two equal ids stays")
        << head + "<PROGRAM id=\"1\" name=\"A\" used=\"0\"/><PROGRAM id=\"1\" name=\"B\" used=\"0\"/><GLOBAL index=\"2\"/></PPRPROGRAM>"
        << 0 << QList<int>{1} << 2;
    QTest::newRow("numbers as the C library reads them")
        << head + "<PROGRAM id=\" 12abc\" name=\"A\" used=\"x\"/><GLOBAL index=\"+13\"/></PPRPROGRAM>"
        << 0 << QList<int>{12} << 13;
    QTest::newRow("another root") << QByteArray("<OTHER/>") << -201 << QList<int>{} << 1;
    QTest::newRow("cut off") << head + "<PROGRAM id=\"1\" name=\"A\" us" << -102 << QList<int>{} << 1;
    QTest::newRow("empty") << QByteArray() << -102 << QList<int>{} << 1;
}

void TestDecoderSchemes::readingFiles()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, result);
    QFETCH(QList<int>, ids);
    QFETCH(int, nextId);
    writeFile(m_path, xml);
    CXmlDecoderPreProgramManager manager;
    QCOMPARE(manager.loadFile(m_path), result);
    QCOMPARE(manager.programs().keys(), ids);
    QCOMPARE(manager.nextProgramId(), nextId);
    if (QTest::currentDataTag() == QByteArray("the later of two equal ids stays"))
        QCOMPARE(manager.findProgramById(1)->name, QString("B"));
}

// A file that existed but did not read whole is copied aside, unchanged,
// before the first save replaces it; later saves leave that copy alone.
void TestDecoderSchemes::unreadableFileIsKeptBeforeTheFirstSave_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("cut off") << QByteArray("<?xml version=\"1.0\"?><PPRPROGRAM><PROGRAM id=\"1\" name=\"A\" used=\"1\"><WND");
    QTest::newRow("unnamed scheme before others")
        << QByteArray("<PPRPROGRAM><PROGRAM id=\"1\" name=\"\" used=\"0\"/><PROGRAM id=\"2\" name=\"Kept\" used=\"0\"/></PPRPROGRAM>");
    QTest::newRow("one decoder twice in a scheme")
        << QByteArray("<PPRPROGRAM><PROGRAM id=\"1\" name=\"A\" used=\"0\">"
                      "<WND devID=\"5\" name=\"x\" left=\"0\" top=\"0\" right=\"9\" bottom=\"9\"/>"
                      "<WND devID=\"5\" name=\"y\" left=\"20\" top=\"0\" right=\"29\" bottom=\"9\"/>"
                      "</PROGRAM></PPRPROGRAM>");
    QTest::newRow("window without top")
        << QByteArray("<PPRPROGRAM><PROGRAM id=\"1\" name=\"A\" used=\"0\"><WND devID=\"3\" name=\"x\" left=\"1\"/></PROGRAM></PPRPROGRAM>");
}

namespace {
// The schemes' names in id order.
QStringList schemeNames(const CXmlDecoderPreProgramManager &manager)
{
    QStringList names;
    for (const DecoderProgram *program : manager.programs())
        names << program->name;
    return names;
}
} // namespace

void TestDecoderSchemes::unreadableFileIsKeptBeforeTheFirstSave()
{
    QFETCH(QByteArray, xml);
    writeFile(m_path, xml);
    CXmlDecoderPreProgramManager manager;
    manager.loadFile(m_path);
    const QStringList loaded = schemeNames(manager);
    manager.createProgram(QStringLiteral("After"));
    // The new scheme comes beside what was read, never in place of it.
    QCOMPARE(schemeNames(manager), loaded + QStringList{QStringLiteral("After")});
    QCOMPARE(manager.saveFile(), 0);
    QCOMPARE(readFile(m_path + ".bak"), xml);
    QCOMPARE(xmllint({"--noout", m_path}), QString());
    manager.createProgram(QStringLiteral("Later"));
    QCOMPARE(manager.saveFile(), 0);
    QCOMPARE(readFile(m_path + ".bak"), xml);
}

void TestDecoderSchemes::firstStartWritesAFileWithoutBackup()
{
    CXmlDecoderPreProgramManager manager;
    QCOMPARE(manager.loadFile(m_path), -102);
    QCOMPARE(manager.saveFile(), 0);
    QVERIFY(!QFile::exists(m_path + ".bak"));
    QString count;
    QCOMPARE(xmllint({"--xpath", "count(/PPRPROGRAM/PROGRAM)", m_path}, &count), QString());
    QCOMPARE(count.trimmed(), QString("0"));
    // A readable file is simply rewritten.
    QCOMPARE(manager.loadFile(m_path), 0);
    QCOMPARE(manager.saveFile(), 0);
    QVERIFY(!QFile::exists(m_path + ".bak"));
}

void TestDecoderSchemes::createdNamesAndIds()
{
    CXmlDecoderPreProgramManager manager;
    QCOMPARE(manager.createProgram("New Scheme 1")->name, QString("New Scheme 1"));
    QCOMPARE(manager.createProgram("New Scheme 1")->name, QString("New Scheme 1 1"));
    QCOMPARE(manager.createProgram("New Scheme 1")->name, QString("New Scheme 1 2"));
    QCOMPARE(manager.createProgram("new scheme 1")->name, QString("new scheme 1"));
    QCOMPARE(manager.programs().keys(), (QList<int>{1, 2, 3, 4}));
    QVERIFY(!manager.removeProgram(5));
    QVERIFY(manager.removeProgram(2));  // also saves, with no path: nothing written
    QCOMPARE(manager.createProgram("X")->id, 5);
}

QTEST_GUILESS_MAIN(TestDecoderSchemes)
#include "TestDecoderSchemes.moc"
