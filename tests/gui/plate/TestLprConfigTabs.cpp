#include "CFileChooser.h"
#include "CLPRAutoConrolGateWidget.h"
#include "CLPRBlackListOpertionWidget.h"
#include "CLPRBlackWhiteListImportOrExportWidget.h"
#include "CLPREntryExitSetWidget.h"
#include "CLPRLedShowConfigWidget.h"
#include "CLprBlackWhiteListConfigWidget.h"
#include "CLprConfigDialog.h"
#include "ManualClock.h"
#include "PlateTestSupport.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace PlateTest;

namespace {
constexpr long kDevice = 7;
constexpr int kChannel = 2;

using Action = std::function<void()>;

LPREntryExitSetConfig entryExit(signed char mode, const char *name)
{
    LPREntryExitSetConfig record{};
    record.cameraMode = mode;
    std::strncpy(record.cameraName, name, sizeof record.cameraName - 1);
    return record;
}

LPRBlackWhiteListMode listMode(LPRBlackWhiteListEntry black, LPRBlackWhiteListEntry white)
{
    return LPRBlackWhiteListMode{black, white};
}

LPRLedItemEntry ledItem(int line, int item)
{
    LPRLedItemEntry entry{};
    entry.enable = 1;
    entry.line = static_cast<signed char>(line);
    entry.item = static_cast<signed char>(item);
    return entry;
}

QByteArray searchBlock(const char *plate, const char *begin, const char *end)
{
    LPRPlateListEntry entry{};
    std::strncpy(entry.plate, plate, sizeof entry.plate - 1);
    std::strncpy(entry.beginTime, begin, sizeof entry.beginTime - 1);
    std::strncpy(entry.endTime, end, sizeof entry.endTime - 1);
    return bytesOf(entry) + QByteArray(LPR_PLATE_LIST_BLOCK_SIZE - int(sizeof entry), '\0');
}
} // namespace

Q_DECLARE_METATYPE(Action)

// The plate config dialog's tabs and the list editor over a transport that
// captures what they send; answers reach them through the gateway's host
// callback with fixture bytes, as the core library delivers them. Camera 7,
// channel 2; the PC clock stands at 2026-03-09 10:20.
class TestLprConfigTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestsAsCaptured_data();
    void requestsAsCaptured();
    void answersForOthersChangeNothing_data();
    void answersForOthersChangeNothing();
    void entryExitReadAndResults();
    void cameraNameCutToItsField_data();
    void cameraNameCutToItsField();
    void autoGateReadAndResults();
    void listModeClickRules_data();
    void listModeClickRules();
    void listModeReadFillsOnlyItsLists_data();
    void listModeReadFillsOnlyItsLists();
    void listModeWriteResults();
    void dialogTabsAndReads();

private:
    PlateTransport m_transport;
    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 3, 9), QTime(10, 20))};
    // The pages a table row acts on, made fresh for each row.
    std::unique_ptr<CLprConfigDialog> m_dialog;
    std::unique_ptr<CLPRBlackListOpertionWidget> m_editor;
};

void TestLprConfigTabs::initTestCase()
{
    Clock::install(&m_clock);
    CDeviceConfigTransport::setInstance(&m_transport);
    CGlobalLogic::Instance();
    CFileChooser::setHook([](QWidget *, const CFileChooser::Request &request) {
        return request.kind == CFileChooser::Kind::Folder ? QStringLiteral("/srv/plates")
                                                           : QStringLiteral("/srv/plates/in/white.csv");
    });
}

void TestLprConfigTabs::init()
{
    m_dialog = std::make_unique<CLprConfigDialog>(nullptr);
    m_dialog->setDevice(kDevice, kChannel);
    m_editor = std::make_unique<CLPRBlackListOpertionWidget>(nullptr);
    m_editor->setDevice(kDevice, kChannel);
    m_transport.clear();
    clearToast();
}

void TestLprConfigTabs::cleanupTestCase()
{
    m_dialog.reset();
    m_editor.reset();
    CFileChooser::setHook({});
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
    Clock::install(nullptr);
}

// Every request the pages send: function, sub-command, count, record bytes
// and text, as the transport captured them.
void TestLprConfigTabs::requestsAsCaptured_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("subCommand");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QByteArray>("text");

    auto *dialog = &m_dialog;
    auto *editor = &m_editor;
    auto tab = [dialog](int index) { return (*dialog)->tabWidget()->widget(index); };

    // The dialog opened on a tab: the tab reads its function.
    auto open = [dialog](int index) {
        return Action([dialog, index] {
            (*dialog)->tabWidget()->setCurrentIndex(index);
            (*dialog)->show();
        });
    };

    QTest::newRow("entry exit shown: read") << open(0) << false << 10 << 0 << 0
                                            << bytesOf(LPREntryExitSetConfig{}) << false << QByteArray();
    QTest::newRow("entry exit apply") << Action([tab] {
        child<QComboBox>(tab(0), "comboBoxCameraMode")->setCurrentIndex(1);
        child<QLineEdit>(tab(0), "lineEditCameraName")->setText(QStringLiteral("Gate North"));
        click(tab(0), "toolButtonApply");
    }) << true << 10 << 0 << 0 << bytesOf(entryExit(1, "Gate North")) << false << QByteArray();
    QTest::newRow("auto gate shown: read") << open(1) << false << 6 << 0 << 0
                                           << QByteArray(2, '\0') << false << QByteArray();
    QTest::newRow("auto gate apply") << Action([tab] {
        child<QCheckBox>(tab(1), "checkBoxExitEnable")->setChecked(true);
        click(tab(1), "toolButtonApply");
    }) << true << 6 << 0 << 0 << QByteArray("\x00\x01", 2) << false << QByteArray();
    QTest::newRow("list mode shown: read") << open(3) << false << 5 << 0 << 0
                                           << QByteArray(8, '\0') << false << QByteArray();
    // Black: Always Work; white: Plain Char with length 3 (work mode never
    // chosen, so its byte stays 0).
    QTest::newRow("list mode apply") << Action([tab] {
        click(tab(3), "radioButtonAlwaysWorkBlack");
        click(tab(3), "checkBoxPlainCharWhite");
        click(tab(3), "radioButtonMisunderstandingLength3White");
        click(tab(3), "toolButtonApply");
    }) << true << 5 << 0 << 0 << bytesOf(listMode({0, 2, 0, 0}, {1, 0, 8, 3})) << false << QByteArray();
    LPRLedSetConfig led{};
    led.audio = 1;
    led.entries[0][1][0] = ledItem(1, CLPRLedShowConfigWidget::PlateCode);
    led.entries[0][1][1] = ledItem(1, CLPRLedShowConfigWidget::Welcome);
    QTest::newRow("led shown: read") << open(2) << false << 3 << 0 << 0 << bytesOf(LPRLedSetConfig{}) << false
                                     << QByteArray();
    QTest::newRow("led apply") << Action([tab] {
        auto *page = static_cast<CLPRLedShowConfigWidget *>(tab(2));
        child<QCheckBox>(page, "checkBoxAudio")->setChecked(true);
        page->itemBox(CLPRLedShowConfigWidget::BusyFirst, CLPRLedShowConfigWidget::Welcome)->click();
        page->itemBox(CLPRLedShowConfigWidget::BusyFirst, CLPRLedShowConfigWidget::PlateCode)->click();
        click(page, "toolButtonApply");
    }) << true << 3 << 0 << 0 << bytesOf(led) << false << QByteArray();
    QTest::newRow("import white") << Action([tab] {
        click(tab(4), "toolButtonImportBrowseWhite");
        click(tab(4), "toolButtonImportWhite");
    }) << false << 7 << 4 << 0 << QByteArray() << true << QByteArray("/srv/plates/in/white.csv");
    QTest::newRow("export white") << Action([tab] {
        click(tab(4), "toolButtonExportBrowseWhite");
        click(tab(4), "toolButtonExportWhite");
    }) << false << 7 << 5 << 0 << QByteArray() << true << QByteArray("/srv/plates/WhiteList.csv");
    QTest::newRow("import black") << Action([tab] {
        click(tab(4), "toolButtonImportBrowseBlack");
        click(tab(4), "toolButtonImportBlack");
    }) << false << 7 << 10 << 0 << QByteArray() << true << QByteArray("/srv/plates/in/white.csv");
    QTest::newRow("export black") << Action([tab] {
        click(tab(4), "toolButtonExportBrowseBlack");
        click(tab(4), "toolButtonExportBlack");
    }) << false << 7 << 11 << 0 << QByteArray() << true << QByteArray("/srv/plates/BlackList.csv");
    QTest::newRow("seek white by plate") << Action([editor] {
        child<QLineEdit>(editor->get(), "lineEditPlate")->setText(QStringLiteral("AB12345"));
        click(editor->get(), "toolButtonSeek");
    }) << false << 7 << 3 << 512 << searchBlock("AB12345", "", "") << true << QByteArray();
    // A begin date after the end date goes out unchanged.
    QTest::newRow("seek black by date") << Action([editor] {
        child<QComboBox>(editor->get(), "comboBoxBlackWhiteList")->setCurrentIndex(1);
        child<QComboBox>(editor->get(), "comboBoxSeekMode")->setCurrentIndex(1);
        child<QDateEdit>(editor->get(), "dateEditBegin")->setDate(QDate(2026, 4, 1));
        click(editor->get(), "toolButtonSeek");
    }) << false << 7 << 9 << 512 << searchBlock("", "2026-04-01", "2026-03-10") << true << QByteArray();
}

void TestLprConfigTabs::requestsAsCaptured()
{
    QFETCH(Action, action);
    QFETCH(bool, write);
    QFETCH(int, function);
    QFETCH(int, subCommand);
    QFETCH(int, count);
    QFETCH(QByteArray, record);
    QFETCH(bool, hasText);
    QFETCH(QByteArray, text);

    action();
    m_dialog->hide();
    const QList<PlateTransport::Request> sent = m_transport.requests();
    QCOMPARE(sent.size(), 1);
    const PlateTransport::Request &request = sent.first();
    QCOMPARE(request.write, write);
    QCOMPARE(request.device, kDevice);
    QCOMPARE(request.channel, kChannel);
    QCOMPARE(request.function, function);
    QCOMPARE(request.subCommand, subCommand);
    QCOMPARE(request.count, count);
    QCOMPARE(request.record.toHex(), record.toHex());
    QCOMPARE(request.hasText, hasText);
    QCOMPARE(request.text, text);
}

// Answers reach every page of a function through one gateway signal: a page
// takes only its own camera's (device and channel; for list operations the
// sub-commands it sends) and the answers of its own function.
void TestLprConfigTabs::answersForOthersChangeNothing_data()
{
    QTest::addColumn<int>("tab"); // dialog tab index, or -1 for the list editor
    QTest::addColumn<bool>("read");
    QTest::addColumn<long>("device");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("expectedToast");

    QTest::newRow("entry exit: own read") << 0 << true << kDevice << kChannel << 10
                                          << "Get Entry Exit Set Config Success";
    QTest::newRow("entry exit: other device") << 0 << true << 8L << kChannel << 10 << "";
    QTest::newRow("entry exit: other channel") << 0 << true << kDevice << 3 << 10 << "";
    QTest::newRow("entry exit: other device's write") << 0 << false << 8L << kChannel << 10 << "";
    QTest::newRow("auto gate: other channel") << 1 << true << kDevice << 0 << 6 << "";
    QTest::newRow("auto gate: other device's write") << 1 << false << 8L << kChannel << 6 << "";
    QTest::newRow("led: other device") << 2 << true << 8L << kChannel << 3 << "";
    QTest::newRow("led: other channel's write") << 2 << false << kDevice << 1 << 3 << "";
    QTest::newRow("list mode: other device") << 3 << true << 8L << kChannel << 5 << "";
    QTest::newRow("list mode: other channel's write") << 3 << false << kDevice << 0 << 5 << "";
    QTest::newRow("import export: own import") << 4 << true << kDevice << 10 << 7 << "Import Black ListSuccess";
    QTest::newRow("import export: other device") << 4 << true << 8L << 10 << 7 << "";
    QTest::newRow("import export: editor's seek") << 4 << true << kDevice << 3 << 7 << "";
    QTest::newRow("editor: own seek") << -1 << true << kDevice << 9 << 7 << "SeekBlack ListSuccess";
    QTest::newRow("editor: an import") << -1 << true << kDevice << 4 << 7 << "";
    QTest::newRow("editor: other device") << -1 << true << 8L << 3 << 7 << "";
}

void TestLprConfigTabs::answersForOthersChangeNothing()
{
    QFETCH(int, tab);
    QFETCH(bool, read);
    QFETCH(long, device);
    QFETCH(int, second);
    QFETCH(int, function);
    QFETCH(QString, expectedToast);

    // Only the page under test exists.
    if (tab < 0)
        m_dialog.reset();
    else
        m_editor.reset();
    // A record that would show on every tab: all bytes 1 (exit, checked boxes).
    const QByteArray fixture(recordSize(function, function != 7), '\x01');
    if (read)
        answerRead(device, second, LprFunction(function), fixture, 1);
    else
        answerWrite(device, second, LprFunction(function), 1);
    QCOMPARE(toast(), expectedToast);
    if (expectedToast.isEmpty() && (tab == 0 || tab == 1)) {
        QCOMPARE(bytesOf(m_dialog->entryExitTab()->record()), QByteArray(25, '\0'));
        QCOMPARE(bytesOf(m_dialog->autoGateTab()->record()), QByteArray(2, '\0'));
    }
    if (expectedToast.isEmpty() && tab == 2)
        QCOMPARE(bytesOf(m_dialog->ledConfigTab()->record()), QByteArray(3972, '\0'));
    if (expectedToast.isEmpty() && tab == 3)
        QCOMPARE(bytesOf(m_dialog->blackWhiteListTab()->record()), QByteArray(8, '\0'));
}

void TestLprConfigTabs::entryExitReadAndResults()
{
    CLPREntryExitSetWidget *tab = m_dialog->entryExitTab();
    auto *mode = child<QComboBox>(tab, "comboBoxCameraMode");
    auto *name = child<QLineEdit>(tab, "lineEditCameraName");
    answerRead(kDevice, kChannel, LprFunction::LPREntryExitSetConfig, bytesOf(entryExit(1, "出口 East")), 1);
    QCOMPARE(toast(), QStringLiteral("Get Entry Exit Set Config Success"));
    QCOMPARE(mode->currentText(), QStringLiteral("Exit"));
    QCOMPARE(name->text(), QStringLiteral("出口 East"));

    // A failed read and a read of the wrong size leave the form as it was.
    answerRead(kDevice, kChannel, LprFunction::LPREntryExitSetConfig, bytesOf(entryExit(0, "Other")), 0);
    QCOMPARE(toast(), QStringLiteral("Get Entry Exit Set Config Failed"));
    clearToast();
    answerRead(kDevice, kChannel, LprFunction::LPREntryExitSetConfig, bytesOf(entryExit(0, "Other")).left(10), 1);
    QCOMPARE(toast(), QStringLiteral("Get Entry Exit Set Config Failed"));
    QCOMPARE(mode->currentIndex(), 1);
    QCOMPARE(name->text(), QStringLiteral("出口 East"));

    // A mode the form does not offer keeps the shown one, so Apply never sends -1.
    answerRead(kDevice, kChannel, LprFunction::LPREntryExitSetConfig, bytesOf(entryExit(5, "West")), 1);
    QCOMPARE(mode->currentIndex(), 1);
    QCOMPARE(name->text(), QStringLiteral("West"));

    // An answer of another function, were it delivered here, is not taken.
    clearToast();
    tab->onUpdateGetEntryExitSetConfig(kDevice, kChannel, 6, 1, bytesOf(entryExit(0, "Six")));
    QCOMPARE(toast(), QString());
    QCOMPARE(name->text(), QStringLiteral("West"));

    answerWrite(kDevice, kChannel, LprFunction::LPREntryExitSetConfig, 0);
    QCOMPARE(toast(), QStringLiteral("Set Entry Exit Set Config Failed"));
    answerWrite(kDevice, kChannel, LprFunction::LPREntryExitSetConfig, 1);
    QCOMPARE(toast(), QStringLiteral("Set Entry Exit Set Config Success"));
}

// The name field holds 23 bytes of UTF-8 and a NUL: a longer name is cut at a
// character boundary, and the edit shows what was sent.
void TestLprConfigTabs::cameraNameCutToItsField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("23 bytes fit") << QString(23, 'a') << QString(23, 'a');
    QTest::newRow("24 bytes cut") << QString(24, 'b') << QString(23, 'b');
    QTest::newRow("seven 3-byte characters and two bytes fit")
        << QString(7, QChar(0x95e8)) + "ab" << QString(7, QChar(0x95e8)) + "ab";
    QTest::newRow("eighth 3-byte character dropped whole") << QString(8, QChar(0x95e8)) << QString(7, QChar(0x95e8));
    QTest::newRow("22 bytes and a 3-byte character") << QString(22, 'c') + QChar(0x95e8) << QString(22, 'c');
}

void TestLprConfigTabs::cameraNameCutToItsField()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    CLPREntryExitSetWidget *tab = m_dialog->entryExitTab();
    child<QLineEdit>(tab, "lineEditCameraName")->setText(typed);
    click(tab, "toolButtonApply");
    const QByteArray record = m_transport.last().record;
    const QByteArray name = record.mid(1);
    QCOMPARE(name, sent.toUtf8() + QByteArray(24 - sent.toUtf8().size(), '\0'));
    QCOMPARE(child<QLineEdit>(tab, "lineEditCameraName")->text(), sent);
}

void TestLprConfigTabs::autoGateReadAndResults()
{
    CLPRAutoConrolGateWidget *tab = m_dialog->autoGateTab();
    auto *entry = child<QCheckBox>(tab, "checkBoxEntryEnable");
    auto *exit = child<QCheckBox>(tab, "checkBoxExitEnable");
    answerRead(kDevice, kChannel, LprFunction::LPRAutoControlGateConfig, QByteArray("\x01\x00", 2), 1);
    QCOMPARE(toast(), QStringLiteral("Get Auto Control Gate Config Success"));
    QVERIFY(entry->isChecked());
    QVERIFY(!exit->isChecked());
    answerRead(kDevice, kChannel, LprFunction::LPRAutoControlGateConfig, QByteArray("\x00\x05", 2), 1);
    QVERIFY(!entry->isChecked());
    QVERIFY(exit->isChecked());
    answerRead(kDevice, kChannel, LprFunction::LPRAutoControlGateConfig, QByteArray("\x01\x01", 2), -3);
    QCOMPARE(toast(), QStringLiteral("Get Auto Control Gate Config Failed"));
    QVERIFY(!entry->isChecked());
    answerWrite(kDevice, kChannel, LprFunction::LPRAutoControlGateConfig, 0);
    QCOMPARE(toast(), QStringLiteral("Set Auto Control Gate Config Failed"));
    answerWrite(kDevice, kChannel, LprFunction::LPRAutoControlGateConfig, 2);
    QCOMPARE(toast(), QStringLiteral("Set Auto Control Gate Config Success"));
}

void TestLprConfigTabs::listModeClickRules_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checkedAfter"); // E, I, S, P of the black list, in that order

    QTest::newRow("exact stays on") << QStringList{"checkBoxExactBlack", "checkBoxExactBlack"} << "E";
    QTest::newRow("exact clears the loose options")
        << QStringList{"checkBoxIgnoreChineseBlack", "checkBoxSimilarCharBlack", "checkBoxExactBlack"} << "E";
    QTest::newRow("the last loose option stays on")
        << QStringList{"checkBoxSimilarCharBlack", "checkBoxSimilarCharBlack"} << "S";
    QTest::newRow("loose options combine and clear exact")
        << QStringList{"checkBoxExactBlack", "checkBoxSimilarCharBlack", "checkBoxIgnoreChineseBlack"} << "IS";
    QTest::newRow("a loose option may go while another stays")
        << QStringList{"checkBoxSimilarCharBlack", "checkBoxPlainCharBlack", "checkBoxSimilarCharBlack"} << "P";
}

void TestLprConfigTabs::listModeClickRules()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, checkedAfter);
    CLprBlackWhiteListConfigWidget *tab = m_dialog->blackWhiteListTab();
    for (const QString &name : clicks)
        click(tab, qPrintable(name));
    QString checked;
    const char *names[] = {"checkBoxExactBlack", "checkBoxIgnoreChineseBlack", "checkBoxSimilarCharBlack",
                           "checkBoxPlainCharBlack"};
    for (int index = 0; index < 4; ++index)
        if (child<QCheckBox>(tab, names[index])->isChecked())
            checked += QStringLiteral("EISP")[index];
    QCOMPARE(checked, checkedAfter);
    // The lengths follow Plain Char; the white list is untouched.
    QCOMPARE(child<QRadioButton>(tab, "radioButtonMisunderstandingLength2Black")->isEnabled(),
             checkedAfter.contains('P'));
    QVERIFY(!child<QCheckBox>(tab, "checkBoxExactWhite")->isChecked());
}

void TestLprConfigTabs::listModeReadFillsOnlyItsLists_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("black"); // checked work mode, options EISP, length
    QTest::addColumn<QString>("white");

    QTest::newRow("both lists") << bytesOf(listMode({0, 2, 0x09, 2}, {1, 1, 0x02, 3})) << "Always EP 2"
                                << "OffLine I 3";
    QTest::newRow("black entry naming another list")
        << bytesOf(listMode({1, 2, 0x01, 2}, {1, 0, 0x04, 1})) << "- - -" << "Close S 1";
    QTest::newRow("white kind 0") << bytesOf(listMode({0, 0, 0x01, 1}, {0, 2, 0x01, 2})) << "Close E 1" << "- - -";
    QTest::newRow("white kind 200 (negative)")
        << bytesOf(listMode({0, 0, 0x01, 1}, {200, 2, 0x01, 2})) << "Close E 1" << "- - -";
    QTest::newRow("length 0 and 9 show 1, mode 5 none")
        << bytesOf(listMode({0, 5, 0x08, 0}, {1, 5, 0x08, 9})) << "- P 1" << "- P 1";
}

void TestLprConfigTabs::listModeReadFillsOnlyItsLists()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, black);
    QFETCH(QString, white);
    CLprBlackWhiteListConfigWidget *tab = m_dialog->blackWhiteListTab();
    answerRead(kDevice, kChannel, LprFunction::LPRBlackWhiteListMode, record, 1);
    QCOMPARE(toast(), QStringLiteral("Get Black White List Mode Config Success"));
    auto shown = [tab](const QString &suffix) {
        auto checked = [&](const QString &name) {
            return tab->findChild<QAbstractButton *>(name + suffix)->isChecked();
        };
        QString mode = checked("radioButtonClose")         ? "Close"
                       : checked("radioButtonOfflineWork") ? "OffLine"
                       : checked("radioButtonAlwaysWork")  ? "Always"
                                                           : "-";
        QString options;
        const QStringList names{"checkBoxExact", "checkBoxIgnoreChinese", "checkBoxSimilarChar", "checkBoxPlainChar"};
        for (int index = 0; index < 4; ++index)
            if (checked(names[index]))
                options += QStringLiteral("EISP")[index];
        QString length = "-";
        for (int value = 1; value <= 3; ++value)
            if (checked(QStringLiteral("radioButtonMisunderstandingLength%1").arg(value)))
                length = QString::number(value);
        return QStringList{mode, options.isEmpty() ? "-" : options, length}.join(' ');
    };
    QCOMPARE(shown("Black"), black);
    QCOMPARE(shown("White"), white);
}

void TestLprConfigTabs::listModeWriteResults()
{
    CLprBlackWhiteListConfigWidget *tab = m_dialog->blackWhiteListTab();
    answerRead(kDevice, kChannel, LprFunction::LPRBlackWhiteListMode, bytesOf(listMode({0, 1, 0x08, 2}, {1, 2, 1, 1})),
               1);
    // A write with the form as read sends the record as read; the length
    // buttons send their value while Plain Char is off (disabled).
    click(tab, "checkBoxExactBlack");
    click(tab, "toolButtonApply");
    QCOMPARE(m_transport.last().record.toHex(), bytesOf(listMode({0, 1, 0x01, 2}, {1, 2, 1, 1})).toHex());
    answerWrite(kDevice, kChannel, LprFunction::LPRBlackWhiteListMode, 0);
    QCOMPARE(toast(), QStringLiteral("Set Black White List Mode Config Failed"));
    answerWrite(kDevice, kChannel, LprFunction::LPRBlackWhiteListMode, 1);
    QCOMPARE(toast(), QStringLiteral("Set Black White List Mode Config Success"));
    answerRead(kDevice, kChannel, LprFunction::LPRBlackWhiteListMode, QByteArray(8, '\0'), 0);
    QCOMPARE(toast(), QStringLiteral("Get Black White List Mode Config Failed"));
}

// The dialog's five tabs in order; opening it reads the visible tab, each
// opening again, and switching tabs reads the newly shown one.
void TestLprConfigTabs::dialogTabsAndReads()
{
    QTabWidget *tabs = m_dialog->tabWidget();
    QStringList texts;
    for (int index = 0; index < tabs->count(); ++index)
        texts << tabs->tabText(index);
    QCOMPARE(texts, (QStringList{"Entry Exit Set", "Auto Control Gate", "Led Config", "Black and White List Mode",
                                 "Import and Export"}));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Plate Config"));
    QCOMPARE(m_dialog->objectName(), QStringLiteral("BoxDialog_CLprConfigDialog"));

    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    m_dialog->hide();
    m_dialog->show();
    QCOMPARE(m_transport.requests(LprFunction::LPREntryExitSetConfig).size(), 2);
    tabs->setCurrentIndex(3);
    tabs->setCurrentIndex(2);
    const QList<PlateTransport::Request> sent = m_transport.requests();
    QStringList functions;
    for (const PlateTransport::Request &request : sent) {
        QVERIFY(!request.write);
        QCOMPARE(request.device, kDevice);
        QCOMPARE(request.channel, kChannel);
        functions << QString::number(request.function);
    }
    QCOMPARE(functions, (QStringList{"10", "10", "5", "3"}));
    m_dialog->resize(1200, 900);
    QVERIFY2(m_dialog->width() <= 750 && m_dialog->height() <= 520, qPrintable(QStringLiteral("%1x%2 min %3x%4").arg(m_dialog->width()).arg(m_dialog->height()).arg(m_dialog->minimumSizeHint().width()).arg(m_dialog->minimumSizeHint().height())));
    m_dialog->hide();
}

QTEST_MAIN(TestLprConfigTabs)
#include "TestLprConfigTabs.moc"
