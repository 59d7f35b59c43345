#include "CLPRLedShowConfigWidget.h"
#include "CLprLedScreenLabel.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "PlateTestSupport.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using namespace PlateTest;
using Tab = CLPRLedShowConfigWidget;

namespace {
constexpr long kDevice = 7;
constexpr int kChannel = 2;
const QString kTimePreview = QStringLiteral("2026Year3Month9Day10Hour20Minute");

LPRLedItemEntry item(int line, int kind, const QByteArray &text = QByteArray())
{
    LPRLedItemEntry entry{};
    entry.enable = 1;
    entry.line = static_cast<signed char>(line);
    entry.item = static_cast<signed char>(kind);
    std::memcpy(entry.text, text.constData(), size_t(qMin<qsizetype>(text.size(), sizeof entry.text)));
    return entry;
}

// A record as this tab writes it, for both directions: used entries from 0
// on, ordered by kind and line; reserved bytes that must travel unchanged.
LPRLedSetConfig fixture()
{
    LPRLedSetConfig record{};
    record.audio = 1;
    std::memset(record.reserved1, 0xa5, sizeof record.reserved1);
    auto &entranceIdle = record.entries[Tab::Entrance][Tab::Idle];
    entranceIdle[0] = item(1, Tab::Time);
    entranceIdle[1] = item(2, Tab::VehLeft);
    entranceIdle[2] = item(1, Tab::Custom, "Welcome home");
    entranceIdle[3] = item(2, Tab::Custom, "停车场");
    auto &entranceBusy = record.entries[Tab::Entrance][Tab::Busy];
    entranceBusy[0] = item(1, Tab::PlateCode);
    entranceBusy[1] = item(2, Tab::Welcome);
    auto &exitIdle = record.entries[Tab::Exit][Tab::Idle];
    exitIdle[0] = item(2, Tab::Time);
    exitIdle[1] = item(1, Tab::Custom, "Bye");
    auto &exitBusy = record.entries[Tab::Exit][Tab::Busy];
    exitBusy[0] = item(1, Tab::PlateCode);
    exitBusy[1] = item(1, Tab::VehPay);
    exitBusy[2] = item(2, Tab::VehTime);
    exitBusy[3] = item(2, Tab::VehPeriod);
    return record;
}

// The kinds checked in a row, by their box texts.
QStringList checkedItems(const Tab &tab, int row)
{
    QStringList texts;
    for (int kind = 0; kind < Tab::ItemKinds; ++kind)
        if (tab.itemBox(row, kind)->isChecked())
            texts << tab.itemBox(row, kind)->text();
    return texts;
}
} // namespace

// The LED screen tab over a capturing transport, answers through the
// gateway's host callback. The PC clock stands at 2026-03-09 10:20.
class TestLprLedConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void offeredItemsPerDirection();
    void recordRoundTripsThroughTheTab();
    void unusableEntriesAreSkipped();
    void customTextCutAtCharacterBoundary_data();
    void customTextCutAtCharacterBoundary();
    void previewFollowsSuccessfulWrite();
    void linesWidthGuardsFontSize_data();
    void linesWidthGuardsFontSize();

private:
    std::unique_ptr<Tab> readTab(const LPRLedSetConfig &record);

    PlateTransport m_transport;
    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 3, 9), QTime(10, 20))};
};

void TestLprLedConfig::initTestCase()
{
    Clock::install(&m_clock);
    CDeviceConfigTransport::setInstance(&m_transport);
    CGlobalLogic::Instance();
}

void TestLprLedConfig::init()
{
    KitTest::writeConfig(m_appDir, "[GUI]\nFontSize=10\n");
    m_transport.clear();
    clearToast();
}

void TestLprLedConfig::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
    Clock::install(nullptr);
}

std::unique_ptr<Tab> TestLprLedConfig::readTab(const LPRLedSetConfig &record)
{
    auto tab = std::make_unique<Tab>(nullptr);
    tab->setDevice(kDevice, kChannel);
    answerRead(kDevice, kChannel, LprFunction::LPRLedSetConfig, bytesOf(record), 1);
    return tab;
}

void TestLprLedConfig::offeredItemsPerDirection()
{
    Tab tab(nullptr);
    auto offered = [&tab](int row) {
        QStringList texts;
        for (int kind = 0; kind < Tab::ItemKinds; ++kind)
            if (!tab.itemBox(row, kind)->isHidden())
                texts << tab.itemBox(row, kind)->text();
        if (!tab.customEdit(row)->isHidden())
            texts << "edit";
        return texts.join(',');
    };
    QCOMPARE(offered(Tab::IdleFirst), QStringLiteral("Time,Veh Left,Custom,edit"));
    QCOMPARE(offered(Tab::IdleSecond), QStringLiteral("Time,Veh Left,Custom,edit"));
    QCOMPARE(offered(Tab::BusySecond), QStringLiteral("Plate Code,Welcome"));
    click(&tab, "radioButtonOut");
    QCOMPARE(offered(Tab::IdleFirst), QStringLiteral("Time,Custom,edit"));
    QCOMPARE(offered(Tab::BusyFirst), QStringLiteral("Plate Code,Veh Pay,Veh Time,Veh Period"));
}

// The record read, shown, and written back unchanged by Apply in each
// direction: both directions' blocks, the audio byte and the reserved bytes.
void TestLprLedConfig::recordRoundTripsThroughTheTab()
{
    const LPRLedSetConfig record = fixture();
    std::unique_ptr<Tab> tab = readTab(record);
    QCOMPARE(toast(), QStringLiteral("Get Led Set Config Success"));
    QVERIFY(child<QCheckBox>(tab.get(), "checkBoxAudio")->isChecked());
    QCOMPARE(checkedItems(*tab, Tab::IdleFirst), (QStringList{"Time", "Custom"}));
    QCOMPARE(checkedItems(*tab, Tab::IdleSecond), (QStringList{"Veh Left", "Custom"}));
    QCOMPARE(tab->customEdit(Tab::IdleSecond)->text(), QStringLiteral("停车场"));
    QCOMPARE(tab->screen(Tab::Idle)->firstLine(), kTimePreview + " Welcome home");
    QCOMPARE(tab->screen(Tab::Idle)->secondLine(), QStringLiteral("Free parking :999 停车场"));
    QCOMPARE(tab->screen(Tab::Busy)->secondLine(), QStringLiteral("Welcome to Orvanta"));

    click(tab.get(), "toolButtonApply");
    QCOMPARE(m_transport.last().write, true);
    QCOMPARE(m_transport.last().function, 3);
    QCOMPARE(m_transport.last().record.size(), 3972);
    QCOMPARE(m_transport.last().record.toHex(), bytesOf(record).toHex());

    click(tab.get(), "radioButtonOut");
    QCOMPARE(checkedItems(*tab, Tab::BusyFirst), (QStringList{"Plate Code", "Veh Pay"}));
    QCOMPARE(tab->screen(Tab::Busy)->firstLine(), QStringLiteral("Show Plate Code Please Pay 10 yuan"));
    QCOMPARE(tab->screen(Tab::Busy)->secondLine(), QStringLiteral("Stop Car for2 hours Valid for 30 days"));
    click(tab.get(), "toolButtonApply");
    QCOMPARE(m_transport.last().record.toHex(), bytesOf(record).toHex());

    // A failed read leaves the form and the record as they were.
    answerRead(kDevice, kChannel, LprFunction::LPRLedSetConfig, QByteArray(3972, '\0'), 0);
    QCOMPARE(toast(), QStringLiteral("Get Led Set Config Failed"));
    QCOMPARE(bytesOf(tab->record()).toHex(), bytesOf(record).toHex());
    QCOMPARE(checkedItems(*tab, Tab::BusyFirst), (QStringList{"Plate Code", "Veh Pay"}));
}

void TestLprLedConfig::unusableEntriesAreSkipped()
{
    LPRLedSetConfig record{};
    auto &idle = record.entries[Tab::Entrance][Tab::Idle];
    idle[0] = item(1, Tab::VehLeft);
    idle[0].enable = 0;
    idle[1] = item(1, 8);
    idle[2] = item(2, -1);
    idle[3] = item(0, Tab::Time); // line 0: a first-line box, but the second preview line
    std::unique_ptr<Tab> tab = readTab(record);
    QCOMPARE(checkedItems(*tab, Tab::IdleFirst), QStringList{"Time"});
    QCOMPARE(checkedItems(*tab, Tab::IdleSecond), QStringList());
    QCOMPARE(tab->screen(Tab::Idle)->firstLine(), QString());
    QCOMPARE(tab->screen(Tab::Idle)->secondLine(), kTimePreview);
}

// The free text has 119 bytes and a NUL: a longer text is cut where a whole
// character ends, and the edit shows what was sent.
void TestLprLedConfig::customTextCutAtCharacterBoundary_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("119 bytes fit") << QString(119, 'x') << QString(119, 'x');
    QTest::newRow("130 bytes cut to 119") << QString(130, 'y') << QString(119, 'y');
    QTest::newRow("3-byte characters: 39 fit in 117")
        << QString(50, QChar(0x8def)) << QString(39, QChar(0x8def));
    QTest::newRow("118 bytes and a 2-byte character")
        << QString(118, 'z') + QChar(0x00e9) << QString(118, 'z');
}

void TestLprLedConfig::customTextCutAtCharacterBoundary()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    Tab tab(nullptr);
    tab.setDevice(kDevice, kChannel);
    tab.itemBox(Tab::IdleFirst, Tab::Custom)->click();
    tab.customEdit(Tab::IdleFirst)->setText(typed);
    click(&tab, "toolButtonApply");
    const LPRLedSetConfig written = recordOf<LPRLedSetConfig>(m_transport.last().record);
    const LPRLedItemEntry &entry = written.entries[Tab::Entrance][Tab::Idle][0];
    QCOMPARE(int(entry.item), int(Tab::Custom));
    const QByteArray text(entry.text, sizeof entry.text);
    QCOMPARE(text, sent.toUtf8() + QByteArray(120 - sent.toUtf8().size(), '\0'));
    QCOMPARE(tab.customEdit(Tab::IdleFirst)->text(), sent);
}

// Apply rebuilds the previews, and the screens show them once the write
// succeeds; a failed write leaves the screens as they were.
void TestLprLedConfig::previewFollowsSuccessfulWrite()
{
    Tab tab(nullptr);
    tab.setDevice(kDevice, kChannel);
    tab.itemBox(Tab::BusyFirst, Tab::Welcome)->click();
    tab.itemBox(Tab::BusyFirst, Tab::PlateCode)->click();
    // Welcome moves to the second line: a kind stands on one line of a state.
    tab.itemBox(Tab::BusySecond, Tab::Welcome)->click();
    QVERIFY(!tab.itemBox(Tab::BusyFirst, Tab::Welcome)->isChecked());
    click(&tab, "toolButtonApply");
    answerWrite(kDevice, kChannel, LprFunction::LPRLedSetConfig, 0);
    QCOMPARE(toast(), QStringLiteral("Set Led Set Config Failed"));
    QCOMPARE(tab.screen(Tab::Busy)->firstLine(), QString());
    answerWrite(kDevice, kChannel, LprFunction::LPRLedSetConfig, 1);
    QCOMPARE(toast(), QStringLiteral("Set Led Set Config Success"));
    QCOMPARE(tab.screen(Tab::Busy)->firstLine(), QStringLiteral("Show Plate Code"));
    QCOMPARE(tab.screen(Tab::Busy)->secondLine(), QStringLiteral("Welcome to Orvanta"));
}

// A line wider than the 150-pixel screen scrolls to the left; the width
// divides by the configured font size, which may be 0 or missing.
void TestLprLedConfig::linesWidthGuardsFontSize_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("font size 10") << QByteArray("[GUI]\nFontSize=10\n");
    QTest::newRow("font size 0") << QByteArray("[GUI]\nFontSize=0\n");
    QTest::newRow("font size negative") << QByteArray("[GUI]\nFontSize=-4\n");
}

void TestLprLedConfig::linesWidthGuardsFontSize()
{
    QFETCH(QByteArray, config);
    KitTest::writeConfig(m_appDir, config);
    LPRLedSetConfig record{};
    record.entries[Tab::Entrance][Tab::Idle][0] = item(1, Tab::Custom, "A very long welcome line for the gate");
    record.entries[Tab::Entrance][Tab::Idle][1] = item(2, Tab::Custom, "Hi");
    std::unique_ptr<Tab> tab = readTab(record);
    CLprLedScreenLabel *screen = tab->screen(Tab::Idle);
    QVERIFY(screen->firstWidth() > screen->width());
    QVERIFY(screen->secondWidth() > 0 && screen->secondWidth() < screen->width());
    QVERIFY(screen->isScrolling());
    QTRY_VERIFY_WITH_TIMEOUT(screen->firstRect().left() < 0, 30000);
    const QImage picture = screen->grab().toImage();
    QCOMPARE(picture.pixelColor(0, 0), QColor(0, 0, 0));
    bool red = false;
    for (int x = 0; x < picture.width() && !red; ++x)
        for (int y = 0; y < picture.height() && !red; ++y)
            red = picture.pixelColor(x, y).red() > 128;
    QVERIFY(red);
    tab->hide();
    tab->show();
    tab->hide();
    QVERIFY(!screen->isScrolling());
}

QTEST_MAIN(TestLprLedConfig)
#include "TestLprLedConfig.moc"
