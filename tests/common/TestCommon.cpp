#include "CIniFile.h"
#include "CMyThread.h"
#include "Clock.h"
#include "ManualClock.h"
#include "PrivateFrameHead.h"
#include "SafeFileName.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QProcess>
#include <QtTest>
#include <atomic>

class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    void iniKeysAndFileNamesIgnoreCase();
    void iniMergesWritesOfTwoWriters();
    void iniKeepsListsAndQuotedTexts();
    void iniRemoveSurvivesMerge();
    void iniSaveKeepsWhatItDidNotChange();
    void safeFileName_data();
    void safeFileName();
    void textFieldCutsAtCharacterBoundary();
    void textFieldLayouts_data();
    void textFieldLayouts();
    void myThreadRunsFunctionWithValue();
    void myThreadWithoutFunctionEndsAtOnce();
    void myThreadDestroyedAtStartStillRunsItsFunction();
    void clockCanBeReplaced();
    void frameHeadKnownBytes_data();
    void frameHeadKnownBytes();
    void frameHeadRoundTripAndPartialInput();

private:
    TestAppDir m_app;
};

void TestCommon::iniKeysAndFileNamesIgnoreCase()
{
    const QString path = m_app.file("Config.ini");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Record]\nPackageTime=30\n");
    }
    CIniFile ini(m_app.file("config.ini"));
    QCOMPARE(ini.path(), path);
    QCOMPARE(ini.intValue("record/packagetime", 0), 30);
    QCOMPARE(ini.intValue("RECORD/PACKAGETIME", 0), 30);
    ini.setValue("RECORD/packageTIME", 45);
    QVERIFY(ini.sync());
    QCOMPARE(CIniFile(path).intValue("Record/PackageTime", 0), 45);
    // The first spelling of a key is kept in the file.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("PackageTime=45"));
}

void TestCommon::iniMergesWritesOfTwoWriters()
{
    const QString path = m_app.file("shared.ini");
    CIniFile gui(path);
    CIniFile tray(path);
    gui.setValue("Chronotab/RunStatus", 7);
    tray.setValue("Chronotab/ChronotabType", 3);
    QVERIFY(gui.sync());
    QVERIFY(tray.sync()); // must not drop what gui wrote
    CIniFile reader(path);
    QCOMPARE(reader.intValue("Chronotab/RunStatus", -1), 7);
    QCOMPARE(reader.intValue("Chronotab/ChronotabType", -1), 3);
    // A writer sees the other's value after reload, and its own change wins for its key.
    gui.reload();
    QCOMPARE(gui.intValue("Chronotab/ChronotabType", -1), 3);
}

void TestCommon::iniKeepsListsAndQuotedTexts()
{
    const QString path = m_app.file("lists.ini");
    {
        CIniFile ini(path);
        ini.setList("Record/Disks", {"/media/a", "/media/b, with comma", " spaced "});
        ini.setValue("General/Text", QString::fromUtf8("a;b \"q\" ü"));
        ini.setValue("Plain", "value");
        QVERIFY(ini.sync());
    }
    CIniFile ini(path);
    QCOMPARE(ini.listValue("record/disks"),
             QStringList({"/media/a", "/media/b, with comma", " spaced "}));
    QCOMPARE(ini.value("general/text"), QString::fromUtf8("a;b \"q\" ü"));
    QCOMPARE(ini.value("plain"), QString("value"));
    QVERIFY(ini.listValue("Record/Missing").isEmpty());
}

// A save rewrites the shared file: entries another program or a person wrote
// (names with '/', comments, their order and spelling) must come through it.
void TestCommon::iniSaveKeepsWhatItDidNotChange()
{
    const QString path = m_app.file("config.ini");
    const QByteArray before = "; written by hand\r\n"
                              "[Recent]\n"
                              "files/last = /tmp/a.avi\n"
                              "Paths/Export/Dir=/srv/export\n"
                              "\n"
                              "[GUI]\n"
                              "theme=default\n"
                              "# keep me\n"
                              "width=1080\n";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    CIniFile ini(path);
    QCOMPARE(ini.value("Recent/files/last"), QString("/tmp/a.avi"));
    ini.setValue("GUI/theme", "night");
    ini.setValue("GUI/height", 720);
    ini.setValue("Local/language", "en_GB");
    QVERIFY(ini.sync());

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    QByteArray expected = before;
    expected.replace("theme=default\n", "theme=night\n");
    expected.replace("width=1080\n", "width=1080\nheight=720\n");
    expected += "\n[Local]\nlanguage=en_GB\n";
    QCOMPARE(after, expected);

    // An outside reader of INI files sees every entry under its own name.
    QProcess python;
    python.start("python3", {"-c", "import configparser, sys\n"
                                   "c = configparser.ConfigParser(comment_prefixes=(';', '#'))\n"
                                   "c.read(sys.argv[1])\n"
                                   "print(c['Recent']['files/last'], c['Recent']['paths/export/dir'],"
                                   " c['GUI']['theme'], c['GUI']['height'], c['Local']['language'],"
                                   " sorted(c.sections()))",
                             path});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
             QString("/tmp/a.avi /srv/export night 720 en_GB ['GUI', 'Local', 'Recent']"));
}

void TestCommon::iniRemoveSurvivesMerge()
{
    const QString path = m_app.file("remove.ini");
    CIniFile a(path);
    a.setValue("G/Keep", 1);
    a.setValue("G/Drop", 2);
    QVERIFY(a.sync());
    CIniFile b(path);
    b.remove("g/drop");
    QVERIFY(b.sync());
    a.reload();
    QVERIFY(!a.contains("G/Drop"));
    QVERIFY(a.contains("G/Keep"));
}

void TestCommon::safeFileName_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<QString>("made");
    QTest::newRow("plain") << "admin" << true << "admin";
    QTest::newRow("unicode") << QString::fromUtf8("Kamera Süd") << true << QString::fromUtf8("Kamera Süd");
    QTest::newRow("slash") << "a/b" << false << "a_b";
    QTest::newRow("backslash") << "a\\b" << false << "a_b";
    QTest::newRow("dotdot") << "../etc" << false << "__etc";
    QTest::newRow("leading dot") << ".hidden" << false << "hidden";
    QTest::newRow("control") << QString("a\nb") << false << "a_b";
    QTest::newRow("empty") << "" << false << "_";
    QTest::newRow("only dots") << "..." << false << "_.";
}

void TestCommon::safeFileName()
{
    QFETCH(QString, input);
    QFETCH(bool, safe);
    QFETCH(QString, made);
    QCOMPARE(SafeFileName::isSafe(input), safe);
    QCOMPARE(SafeFileName::make(input), made);
    QVERIFY(SafeFileName::isSafe(SafeFileName::make(input)) || made == "_.");
}

void TestCommon::textFieldCutsAtCharacterBoundary()
{
    char field[6];
    std::memset(field, 'x', sizeof field);
    // "aéé" is 5 bytes; with room for 5 bytes plus NUL it fits.
    setField(field, QString::fromUtf8("aéé"));
    QCOMPARE(fieldText(field), QString::fromUtf8("aéé"));
    // "aééé" is 7 bytes: the cut must not split the third é.
    setField(field, QString::fromUtf8("aééé"));
    QCOMPARE(fieldText(field), QString::fromUtf8("aéé"));
    QCOMPARE(field[5], '\0');
    char tiny[4];
    setField(tiny, "abcdef");
    QCOMPARE(QByteArray(tiny), QByteArray("abc"));
    // A field filled to its end without NUL is still read safely.
    char full[3] = {'a', 'b', 'c'};
    QCOMPARE(fieldText(full), QString("abc"));
}

// The field layouts of the device records, over a field of 6 bytes that
// held "xxxxxx" before: what the bytes become and what a read gives back.
void TestCommon::textFieldLayouts_data()
{
    using TextField::Encoding;
    using TextField::Tail;
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tail");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    const auto row = [](const char *name, const QString &text, Tail tail, Encoding encoding, const QByteArray &bytes,
                        const QString &readBack) {
        QTest::newRow(name) << text << int(tail) << int(encoding) << bytes << readBack;
    };
    const QString ae = QString::fromUtf8("aé");
    row("zeroed", "ab", Tail::Zeroed, Encoding::Local8Bit, QByteArray("ab\0\0\0\0", 6), "ab");
    row("zeroed, cut to 5", "abcdefg", Tail::Zeroed, Encoding::Local8Bit, QByteArray("abcde\0", 6), "abcde");
    row("kept", "ab", Tail::Kept, Encoding::Local8Bit, QByteArray("ab\0xxx", 6), "ab");
    row("kept, cut to 5", "abcdefg", Tail::Kept, Encoding::Local8Bit, QByteArray("abcde\0", 6), "abcde");
    row("kept, empty", "", Tail::Kept, Encoding::Local8Bit, QByteArray("\0xxxxx", 6), "");
    row("full width", "abcdef", Tail::FullWidth, Encoding::Local8Bit, QByteArray("abcdef"), "abcdef");
    row("full width, cut", "abcdefg", Tail::FullWidth, Encoding::Local8Bit, QByteArray("abcdef"), "abcdef");
    row("full width, short", "ab", Tail::FullWidth, Encoding::Local8Bit, QByteArray("ab\0\0\0\0", 6), "ab");
    // "aééé" in UTF-8 is 7 bytes: a cut never splits a character.
    row("full width, UTF-8 cut", ae + QString::fromUtf8("éé"), Tail::FullWidth, Encoding::Local8Bit,
        QByteArray("a\xc3\xa9\xc3\xa9\0", 6), QString::fromUtf8("aéé"));
    row("latin-1", ae, Tail::Zeroed, Encoding::Latin1, QByteArray("a\xe9\0\0\0\0", 6), ae);
    // Every Latin-1 byte is a character of its own, 0xA9 ("©") included.
    row("latin-1, full", QString::fromUtf8("©©©©©©"), Tail::FullWidth, Encoding::Latin1,
        QByteArray("\xa9\xa9\xa9\xa9\xa9\xa9"), QString::fromUtf8("©©©©©©"));
    row("latin-1, kept", QString::fromUtf8("1.2.3"), Tail::Kept, Encoding::Latin1, QByteArray("1.2.3\0", 6),
        "1.2.3");
    row("latin-1, outside", QString::fromUtf8("a€"), Tail::Zeroed, Encoding::Latin1, QByteArray("a?\0\0\0\0", 6),
        "a?");
}

void TestCommon::textFieldLayouts()
{
    QFETCH(QString, text);
    QFETCH(int, tail);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    char field[6];
    std::memset(field, 'x', sizeof field);
    const auto charset = TextField::Encoding(encoding);
    TextField::write(field, sizeof field, text, TextField::Tail(tail), charset);
    QCOMPARE(QByteArray(field, sizeof field), bytes);
    QCOMPARE(TextField::read(field, sizeof field, charset), readBack);
}

namespace {
std::atomic<intptr_t> g_seen{0};
void storeValue(intptr_t v) { g_seen = v; }
void storeDouble(intptr_t v) { g_seen = v * 2; }
}

void TestCommon::myThreadRunsFunctionWithValue()
{
    CMyThread thread;
    thread.setCallback(storeValue, 21);
    thread.start();
    QVERIFY(thread.wait(30000));
    QCOMPARE(g_seen.load(), intptr_t(21));
    thread.setCallback(storeDouble, 21); // a new function between two runs
    thread.start();
    QVERIFY(thread.wait(30000));
    QCOMPARE(g_seen.load(), intptr_t(42));
}

void TestCommon::myThreadWithoutFunctionEndsAtOnce()
{
    CMyThread thread;
    thread.start();
    QVERIFY(thread.wait(30000));
    QVERIFY(thread.isFinished());
}

namespace {
std::atomic<int> g_runs{0};
void countRun(intptr_t) { ++g_runs; }
} // namespace

// The destructor waits for a started thread; it must not change the function
// that run() is about to read.
void TestCommon::myThreadDestroyedAtStartStillRunsItsFunction()
{
    g_runs = 0;
    const int threads = 300;
    for (int i = 0; i < threads; ++i) {
        CMyThread thread;
        thread.setCallback(countRun, i);
        thread.start();
    }
    QCOMPARE(g_runs.load(), threads);
}

void TestCommon::clockCanBeReplaced()
{
    ManualClock manual(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 0)));
    Clock::install(&manual);
    const int64_t before = Clock::instance().monotonicMs();
    Clock::instance().sleepMs(120000);
    QCOMPARE(Clock::instance().monotonicMs() - before, int64_t(120000));
    QCOMPARE(Clock::instance().now(), QDateTime(QDate(2026, 3, 2), QTime(0, 1, 0)));
    Clock::install(nullptr);
    QVERIFY(qAbs(Clock::instance().now().secsTo(QDateTime::currentDateTime())) < 5);
}

void TestCommon::frameHeadKnownBytes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("bytes4to11");
    QTest::newRow("1080p") << 1920 << 1080 << QByteArray::fromHex("0219F087C9E1CA4C");
    QTest::newRow("1440p") << 2560 << 1440 << QByteArray::fromHex("121940B4C9E1CA4C");
}

void TestCommon::frameHeadKnownBytes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, bytes4to11);
    PrivateFrameHead::Head head;
    head.kind = PrivateFrameHead::KeyFrame;
    head.width = width;
    head.height = height;
    head.frameRate = 25;
    head.year = 2019; head.month = 3; head.day = 5;
    head.hour = 14; head.minute = 7; head.second = 9;
    head.dataLength = 0x01020304;
    const QByteArray bytes = PrivateFrameHead::make(head);
    QCOMPARE(bytes.size(), 16);
    QCOMPARE(bytes.left(4), QByteArray::fromHex("000001FC"));
    QCOMPARE(bytes.mid(4, 8), bytes4to11);
    QCOMPARE(bytes.mid(12, 4), QByteArray::fromHex("04030201"));
}

void TestCommon::frameHeadRoundTripAndPartialInput()
{
    using namespace PrivateFrameHead;
    Head key;
    key.kind = KeyFrame;
    key.encoding = EncodingH265;
    key.width = 704;
    key.height = 576;
    key.frameRate = 30;
    key.year = 2026; key.month = 12; key.day = 31; key.hour = 23; key.minute = 59; key.second = 58;
    key.dataLength = 123456;
    Head audio;
    audio.kind = AudioFrame;
    audio.dataLength = 320;
    for (const Head &in : {key, audio}) {
        const QByteArray bytes = make(in);
        const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
        Head out;
        size_t used = 0;
        QCOMPARE(parse(data, bytes.size() - 1, &out, &used), NeedMore);
        QCOMPARE(parse(data, bytes.size(), &out, &used), Parsed);
        QCOMPARE(used, size_t(bytes.size()));
        QCOMPARE(out.kind, in.kind);
        QCOMPARE(out.dataLength, in.dataLength);
        if (in.kind == KeyFrame) {
            QCOMPARE(out.encoding, int(EncodingH265));
            QCOMPARE(out.width, 704);
            QCOMPARE(out.height, 576);
            QCOMPARE(out.frameRate, 30);
            QCOMPARE(QDateTime(QDate(out.year, out.month, out.day), QTime(out.hour, out.minute, out.second)),
                     QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
        }
    }
    const uint8_t garbage[8] = {0, 0, 1, 0x67, 0, 0, 0, 0};
    Head out;
    size_t used = 0;
    QCOMPARE(parse(garbage, sizeof garbage, &out, &used), NotAHead);
}

QTEST_GUILESS_MAIN(TestCommon)
#include "TestCommon.moc"
