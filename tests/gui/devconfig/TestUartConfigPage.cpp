#include "CGlobalLogic.h"
#include "ComboTexts.h"
#include "ConfigPageHarness.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "TestAppDir.h"
#include "system/cuartconfig.h"

#include <QComboBox>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <limits>

namespace {

constexpr long kDevice = 3;
constexpr int kName = 0, kDataBits = 36, kStopBits = 40, kParity = 44, kBaud = 48, kCount = 104, kNames = 108;

constexpr int kCountOfNames = std::numeric_limits<int>::min(); // the count field tells the names given

// A serial port record over a background pattern, so that a field written
// at the wrong place, or a byte the page should send back, shows.
QByteArray uartRecord(const QByteArray &current, const QList<QByteArray> &names, int baud, int dataBits,
                      int stopBits, int parity, int count = kCountOfNames)
{
    RecordBuilder record = RecordBuilder(cuartconfig::kRecordSize).pattern();
    record.text(kName, 32, current).int32(kBaud, baud).int32(kDataBits, dataBits);
    record.int32(kStopBits, stopBits).int32(kParity, parity);
    record.int32(kCount, count == kCountOfNames ? int(names.size()) : count);
    for (int i = 0; i < names.size(); ++i)
        record.text(kNames + 32 * i, 32, names[i]);
    return record;
}

using ComboTexts::items;
using ComboTexts::selection;

} // namespace

// The serial port page in the real container over fixture records: what it
// shows for a record, and what it sends back.
class TestUartConfigPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void loads_data();
    void loads();
    void savesTheControls();
    void valuesOutsideTheListsAreSentBackAsRead();
    void repliesOfOtherBindingsChangeNothing();
    void failedReadLeavesOnlyCancel();
    void buttons();

private:
    cuartconfig *openPage(const QByteArray &record);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    ConfigPageHarness::Device m_device;
};

void TestUartConfigPage::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    m_device.id = kDevice;
    m_device.abilities = {101};
}

void TestUartConfigPage::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestUartConfigPage::init()
{
    QVERIFY(ConfigPageHarness::bind(m_transport, m_device, -1));
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.saves.clear();
}

cuartconfig *TestUartConfigPage::openPage(const QByteArray &record)
{
    m_transport.setRecord(kDevice, -1, cuartconfig::kCommand, record);
    return ConfigPageHarness::open<cuartconfig>(21);
}

void TestUartConfigPage::loads_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("functions");
    // Selections of function, baud rate, data bits, stop bits, parity; "-"
    // none; a value a list lacks shows as the device's own item.
    QTest::addColumn<QStringList>("selected");
    QTest::newRow("device list") << uartRecord("Transparent", {"None", "Transparent"}, 9600, 8, 1, 2)
                                 << QStringList{"None", "Transparent"}
                                 << QStringList{"Transparent", "9600", "8", "1", "Even"};
    QTest::newRow("later equal name wins") << uartRecord("GPS", {"GPS", "Other", "GPS"}, 115200, 5, 2, 4)
                                           << QStringList{"GPS", "Other", "GPS"}
                                           << QStringList{"GPS", "115200", "5", "2", "Space"};
    QTest::newRow("outside the lists") << uartRecord("Radio", {"None", "GPS"}, 14400, 9, 3, 5)
                                       << QStringList{"None", "GPS", "* Radio"}
                                       << QStringList{"* Radio", "* 14400", "* 9", "* 3", "* 5"};
    QTest::newRow("below the lists") << uartRecord("", {}, 0, 4, 0, -1) << QStringList{}
                                     << QStringList{"-", "* 0", "* 4", "* 0", "* -1"};
    QStringList hundred;
    QList<QByteArray> names;
    for (int i = 0; i < 100; ++i) {
        names << "F" + QByteArray::number(i);
        hundred << "F" + QString::number(i);
    }
    QTest::newRow("count above the list") << uartRecord("F99", names, 1200, 6, 1, 0, 5000) << hundred
                                          << QStringList{"F99", "1200", "6", "1", "None"};
    QTest::newRow("negative count") << uartRecord("GPS", {"GPS"}, 1200, 6, 1, 0, -7) << QStringList{"* GPS"}
                                    << QStringList{"* GPS", "1200", "6", "1", "None"};
}

void TestUartConfigPage::loads()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, functions);
    QFETCH(QStringList, selected);
    cuartconfig *page = openPage(record);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxFunction), functions);
    const QStringList shown{selection(page->comboBoxFunction), selection(page->comboBoxBaudRate),
                            selection(page->comboBoxDataBits), selection(page->comboBoxStopBits),
                            selection(page->comboBoxPartity)};
    QCOMPARE(shown, selected);
    QVERIFY(page->toolButtonApply->isEnabled());
}

void TestUartConfigPage::savesTheControls()
{
    const QByteArray read = uartRecord("None", {"None", "GPS", "A very long function name of 31b"}, 9600, 8, 1, 0);
    cuartconfig *page = openPage(read);
    QVERIFY(page);
    page->comboBoxFunction->setCurrentIndex(2);
    page->comboBoxBaudRate->setCurrentText("57600");
    page->comboBoxDataBits->setCurrentText("7");
    page->comboBoxStopBits->setCurrentText("2");
    page->comboBoxPartity->setCurrentText("Mark");
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    const FixtureConfigTransport::Request save = m_transport.saves.first();
    QCOMPARE(save.command, cuartconfig::kCommand);
    QCOMPARE(save.channel, -1);
    QByteArray expected = read;
    RecordField::setTextAt(expected, kName, 32, "A very long function name of 31b"); // cut to 31 and terminated
    RecordField::setInt32At(expected, kBaud, 57600);
    RecordField::setInt32At(expected, kDataBits, 7);
    RecordField::setInt32At(expected, kStopBits, 2);
    RecordField::setInt32At(expected, kParity, 3);
    QCOMPARE(save.bytes, expected);
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QString("UART Save Config Success"), 30000);
}

// A value the lists lack, shown as the device's own item, goes back as read.
void TestUartConfigPage::valuesOutsideTheListsAreSentBackAsRead()
{
    const QByteArray read = uartRecord("Radio", {"None", "GPS"}, 14400, 9, 3, 7);
    cuartconfig *page = openPage(read);
    QVERIFY(page);
    // The mark's tip tells the operator what the item is.
    QCOMPARE(page->comboBoxBaudRate->itemData(page->comboBoxBaudRate->currentIndex(), Qt::ToolTipRole).toString(),
             QString("As the device is set: not one of this list's values; kept as it is"));
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(m_transport.saves.first().bytes, read);
}

void TestUartConfigPage::repliesOfOtherBindingsChangeNothing()
{
    cuartconfig *page = openPage(uartRecord("GPS", {"None", "GPS"}, 2400, 6, 1, 1));
    QVERIFY(page);
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    const QByteArray other = uartRecord("None", {"None"}, 4800, 5, 2, 0);
    std::memcpy(page->buffer(), other.constData(), size_t(other.size()));
    emit container->updateConfig(cuartconfig::kCommand, kDevice, 0, other, 1);
    emit container->updateConfig(cuartconfig::kCommand, kDevice + 1, -1, other, 1);
    emit container->updateConfig(cuartconfig::kCommand + 1, kDevice, -1, other, 1);
    QCOMPARE(items(page->comboBoxFunction), (QStringList{"None", "GPS"}));
    QCOMPARE(page->comboBoxBaudRate->currentText(), QString("2400"));
}

void TestUartConfigPage::failedReadLeavesOnlyCancel()
{
    m_transport.setRecord(kDevice, -1, cuartconfig::kCommand, QByteArray(), -3);
    DeviceConfigHarness::container()->onFunctionSelected(21);
    auto *page = qobject_cast<cuartconfig *>(DeviceConfigHarness::container()->currentPage());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("UART Get Config Offline"));
    for (QWidget *control : QList<QWidget *>{page->comboBoxFunction, page->comboBoxBaudRate, page->comboBoxDataBits,
                                             page->comboBoxStopBits, page->comboBoxPartity, page->toolButtonApply,
                                             page->toolButtonOK})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // Nothing was read: no list shows a value as the device's own.
    for (QComboBox *box : {page->comboBoxFunction, page->comboBoxBaudRate, page->comboBoxDataBits,
                           page->comboBoxStopBits, page->comboBoxPartity})
        QVERIFY2(!items(box).join(' ').contains("*") && !selection(box).contains("*"),
                 qPrintable(box->objectName()));
    QVERIFY(page->toolButtonCancel->isEnabled());
    QVERIFY(!page->overlay()->isVisible());
}

// OK sends and goes back at once; Cancel only goes back.
void TestUartConfigPage::buttons()
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    cuartconfig *page = openPage(uartRecord("GPS", {"GPS"}, 2400, 6, 1, 1));
    QVERIFY(page);
    QTest::mouseClick(page->toolButtonOK, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(container->panel()));
    page = ConfigPageHarness::open<cuartconfig>(21);
    QTest::mouseClick(page->toolButtonCancel, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(container->panel()));
}

QTEST_MAIN(TestUartConfigPage)
#include "TestUartConfigPage.moc"
