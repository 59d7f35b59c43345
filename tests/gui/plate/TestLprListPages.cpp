#include "CFileChooser.h"
#include "CLPRBlackListOpertionWidget.h"
#include "CLPRBlackWhiteListImportOrExportWidget.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "PlateTestSupport.h"
#include "TestAppDir.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace PlateTest;
using ImportExport = CLPRBlackWhiteListImportOrExportWidget;

namespace {
constexpr long kDevice = 7;
constexpr int kChannel = 2;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

// The list import and export tab and the plate list editor: the list
// operations they send, the paths they refuse, the template files they copy
// and the results they report. The file choosers answer through the test's
// hook; the application folder holds the template files as the build ships
// them next to the program.
class TestLprListPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void shippedTemplatesHaveAHeaderRow();
    void emptyPathsSendNothing();
    void longPathsRefusedNotCut_data();
    void longPathsRefusedNotCut();
    void templateCopy_data();
    void templateCopy();
    void resultToasts_data();
    void resultToasts();
    void choosersAndCancel();
    void editorSearchRules();

private:
    // Sets the chooser's next answer and records what it was asked.
    void answerChooser(const QString &answer);

    PlateTransport m_transport;
    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 3, 9), QTime(10, 20))};
    std::unique_ptr<ImportExport> m_tab;
    QString m_chooserAnswer;
    QList<CFileChooser::Request> m_chooserRequests;
};

void TestLprListPages::initTestCase()
{
    Clock::install(&m_clock);
    CDeviceConfigTransport::setInstance(&m_transport);
    CGlobalLogic::Instance();
    const QString shipped = qEnvironmentVariable("TAVRIN_BIN_DIR") + "/PlateModel";
    QVERIFY2(KitTest::copyTree(shipped, m_appDir.file("PlateModel")), qPrintable(shipped));
    CFileChooser::setHook([this](QWidget *, const CFileChooser::Request &request) {
        m_chooserRequests << request;
        return m_chooserAnswer;
    });
}

void TestLprListPages::init()
{
    m_tab = std::make_unique<ImportExport>(nullptr);
    m_tab->setDevice(kDevice, kChannel);
    m_transport.clear();
    m_chooserRequests.clear();
    clearToast();
}

void TestLprListPages::cleanupTestCase()
{
    m_tab.reset();
    CFileChooser::setHook({});
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
    Clock::install(nullptr);
}

void TestLprListPages::answerChooser(const QString &answer)
{
    m_chooserAnswer = answer;
}

void TestLprListPages::shippedTemplatesHaveAHeaderRow()
{
    for (const char *name : {"WhiteList.csv", "BlackList.csv"}) {
        const QByteArray text = fileBytes(m_appDir.file(QStringLiteral("PlateModel/") + name));
        QCOMPARE(text, QByteArray("Plate,Begin Time,End Time\n"));
    }
}

void TestLprListPages::emptyPathsSendNothing()
{
    click(m_tab.get(), "toolButtonImportWhite");
    QCOMPARE(toast(), QStringLiteral("Please select a file."));
    clearToast();
    click(m_tab.get(), "toolButtonExportBlack");
    QCOMPARE(toast(), QStringLiteral("Please select a path."));
    clearToast();
    click(m_tab.get(), "toolButtonExportModelWhite");
    QCOMPARE(toast(), QStringLiteral("Please select a path."));
    QCOMPARE(m_transport.requests().size(), 0);
}

// A request carries at most 515 bytes of path; a longer one would be cut
// into another file's name, so it is refused with a message.
void TestLprListPages::longPathsRefusedNotCut_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("browse");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("sentPath"); // empty: refused

    const QString file515 = "/" + QString(510, 'f') + ".csv";
    QTest::newRow("import, 515 bytes") << file515 << QByteArray("toolButtonImportBrowseWhite")
                                       << QByteArray("toolButtonImportWhite") << file515.toUtf8();
    QTest::newRow("import, 516 bytes") << file515 + "x" << QByteArray("toolButtonImportBrowseBlack")
                                       << QByteArray("toolButtonImportBlack") << QByteArray();
    // 500 bytes of folder and "/BlackList.csv" (14) make 514; a 2-byte
    // character more makes 516.
    const QString folder500 = "/" + QString(499, 'd');
    QTest::newRow("export, 514 bytes") << folder500 << QByteArray("toolButtonExportBrowseBlack")
                                       << QByteArray("toolButtonExportBlack")
                                       << (folder500 + "/BlackList.csv").toUtf8();
    QTest::newRow("export, 516 bytes with a 2-byte character")
        << folder500 + QChar(0x00e9) << QByteArray("toolButtonExportBrowseBlack")
        << QByteArray("toolButtonExportBlack") << QByteArray();
}

void TestLprListPages::longPathsRefusedNotCut()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, browse);
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, sentPath);
    answerChooser(chosen);
    click(m_tab.get(), browse.constData());
    click(m_tab.get(), button.constData());
    if (sentPath.isEmpty()) {
        QCOMPARE(m_transport.requests().size(), 0);
        QCOMPARE(toast(), QStringLiteral("The file path is longer than 515 bytes: choose a shorter one."));
    } else {
        QCOMPARE(m_transport.requests().size(), 1);
        QCOMPARE(m_transport.last().text, sentPath);
        QCOMPARE(toast(), QString());
    }
}

void TestLprListPages::templateCopy_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("existing"); // empty: no file in the folder before
    QTest::addColumn<QString>("expectedToast");

    QTest::newRow("white into an empty folder") << QByteArray("toolButtonExportModelWhite") << "WhiteList.csv"
                                                << QByteArray() << "Export model success.";
    QTest::newRow("black into an empty folder") << QByteArray("toolButtonExportModelBlack") << "BlackList.csv"
                                                << QByteArray() << "Export model success.";
    QTest::newRow("white over an operator's list") << QByteArray("toolButtonExportModelWhite") << "WhiteList.csv"
                                                   << QByteArray("Plate\nAB123\n") << "Export model failed.";
}

void TestLprListPages::templateCopy()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, existing);
    QFETCH(QString, expectedToast);
    QTemporaryDir folder;
    const QString target = folder.filePath(fileName);
    if (!existing.isEmpty())
        QVERIFY(writeFile(target, existing));
    answerChooser(folder.path());
    click(m_tab.get(), fileName.startsWith('W') ? "toolButtonExportBrowseWhite" : "toolButtonExportBrowseBlack");
    click(m_tab.get(), button.constData());
    QCOMPARE(toast(), expectedToast);
    QCOMPARE(fileBytes(target), existing.isEmpty() ? fileBytes(m_appDir.file("PlateModel/" + fileName)) : existing);
    QCOMPARE(m_transport.requests().size(), 0);
}

// One toast per result of the tab's own operations: operation, list and
// result words joined without separators.
void TestLprListPages::resultToasts_data()
{
    QTest::addColumn<int>("subCommand");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expected");
    QTest::newRow("import white ok") << 4 << 1 << "Import White ListSuccess";
    QTest::newRow("export white failed") << 5 << 0 << "Export White ListFailed";
    QTest::newRow("import black ok") << 10 << 1 << "Import Black ListSuccess";
    QTest::newRow("import black failed") << 10 << 0 << "Import Black ListFailed";
    QTest::newRow("export black refused") << 11 << -2 << "Export Black ListFailed";
}

void TestLprListPages::resultToasts()
{
    QFETCH(int, subCommand);
    QFETCH(int, result);
    QFETCH(QString, expected);
    answerRead(kDevice, subCommand, LprFunction::LPRBlackWhiteImportExportConfig, QByteArray(), result);
    QCOMPARE(toast(), expected);
}

void TestLprListPages::choosersAndCancel()
{
    answerChooser("/srv/in/white.csv");
    click(m_tab.get(), "toolButtonImportBrowseWhite");
    answerChooser("/srv/out");
    click(m_tab.get(), "toolButtonExportBrowseBlack");
    answerChooser(QString());
    click(m_tab.get(), "toolButtonImportBrowseWhite");
    click(m_tab.get(), "toolButtonExportBrowseBlack");
    QCOMPARE(child<QLineEdit>(m_tab.get(), "lineEditImportPathWhite")->text(), QStringLiteral("/srv/in/white.csv"));
    QCOMPARE(child<QLineEdit>(m_tab.get(), "lineEditExportPathBlack")->text(), QStringLiteral("/srv/out"));
    QVERIFY(!child<QLineEdit>(m_tab.get(), "lineEditExportPathBlack")->isEnabled());
    QCOMPARE(m_chooserRequests.size(), 4);
    QCOMPARE(m_chooserRequests[0].caption, QStringLiteral("Open File"));
    QCOMPARE(m_chooserRequests[0].filter, QStringLiteral("White List(*.csv)"));
    QCOMPARE(m_chooserRequests[3].caption, QStringLiteral("Open Directory"));
    QCOMPARE(m_chooserRequests[3].folder, QStringLiteral("/srv/out")); // starts at the current folder
}

void TestLprListPages::editorSearchRules()
{
    CLPRBlackListOpertionWidget editor(nullptr);
    editor.setDevice(kDevice, kChannel);
    editor.model()->appendRow(new QStandardItem(QStringLiteral("kept")));
    auto *plate = child<QLineEdit>(&editor, "lineEditPlate");
    auto *mode = child<QComboBox>(&editor, "comboBoxSeekMode");

    click(&editor, "toolButtonSeek");
    QCOMPARE(toast(), QStringLiteral("Empty Plate Code"));
    QCOMPARE(m_transport.requests().size(), 0);
    QCOMPARE(editor.model()->rowCount(), 1);

    plate->setText(QStringLiteral("京A12345沪B67890粤"));
    mode->setCurrentIndex(1);
    QVERIFY(plate->isHidden());
    QCOMPARE(child<QLabel>(&editor, "labelPlate")->text(), QStringLiteral("Date"));
    mode->setCurrentIndex(0);
    QVERIFY(!plate->isHidden());
    QVERIFY(child<QDateEdit>(&editor, "dateEditBegin")->isHidden());
    QCOMPARE(plate->text(), QStringLiteral("京A12345沪B67890粤"));

    // 21 bytes of UTF-8 do not fit the 19-byte plate field: "粤" goes whole.
    click(&editor, "toolButtonSeek");
    QCOMPARE(m_transport.requests().size(), 1);
    const QByteArray block = m_transport.last().record;
    QCOMPARE(block.size(), 34820);
    QCOMPARE(block.left(20), QStringLiteral("京A12345沪B67890").toUtf8() + QByteArray(2, '\0'));
    QCOMPARE(block.mid(20), QByteArray(34800, '\0'));
    QCOMPARE(editor.model()->rowCount(), 0);
    QCOMPARE(editor.model()->columnCount(), 3);

    answerRead(kDevice, 3, LprFunction::LPRBlackWhiteImportExportConfig, QByteArray(), 0);
    QCOMPARE(toast(), QStringLiteral("SeekWhite ListFailed"));
}

QTEST_MAIN(TestLprListPages)
#include "TestLprListPages.moc"
