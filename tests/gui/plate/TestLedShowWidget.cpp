#include "CLPRLedShowWidget.h"
#include "PlateTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace PlateTest;

namespace {

constexpr long kDevice = 31;
constexpr int kChannel = 0;

LPRLedShowConfig ledShow(int showType, int line, int interval, int reserved, int data)
{
    LPRLedShowConfig record;
    record.showType = static_cast<signed char>(showType);
    record.line = static_cast<signed char>(line);
    record.interval = static_cast<unsigned char>(interval);
    record.reserved3 = static_cast<unsigned char>(reserved);
    record.data = data;
    return record;
}

} // namespace

Q_DECLARE_METATYPE(LPRLedShowConfig)

// The LED show editor: the record read on show fills the form, Apply sends
// it back byte for byte, and a form the screen could not show is refused.
class TestLedShowWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void roundTrip_data();
    void roundTrip();
    void refusedForms_data();
    void refusedForms();
    void failedReadKeepsTheForm();
    void writeAnswers();

private:
    PlateTransport m_transport;
};

void TestLedShowWidget::initTestCase()
{
    CDeviceConfigTransport::setInstance(&m_transport);
}

void TestLedShowWidget::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestLedShowWidget::init()
{
    m_transport.clear();
    FancyMessageBox::showMessage(QStringLiteral("-"));
}

void TestLedShowWidget::roundTrip_data()
{
    QTest::addColumn<LPRLedShowConfig>("record");
    QTest::addColumn<QString>("showType");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("dataLabel");
    QTest::addColumn<QString>("unit");
    QTest::newRow("free spaces, first line") << ledShow(0, 1, 10, 0, 57) << "Free parking" << "1" << "10" << "57"
                                             << "Free parking" << "ge";
    QTest::newRow("amount, second line, reserved byte kept")
        << ledShow(1, 2, 255, 0x5A, -120) << "Amount" << "2" << "255" << "-120" << "Amount" << "yuan";
    QTest::newRow("large amount") << ledShow(1, 1, 0, 0, 2147483647) << "Amount" << "1" << "0" << "2147483647"
                                  << "Amount" << "yuan";
}

// Read, shown, applied: the same eight bytes go back to the camera.
void TestLedShowWidget::roundTrip()
{
    QFETCH(LPRLedShowConfig, record);
    CLPRLedShowWidget widget(nullptr);
    widget.setDevice(kDevice, kChannel);
    widget.show();
    QCOMPARE(m_transport.requests(LprFunction::LPRLedShowConfig).size(), 1);
    QVERIFY(!m_transport.last().write);
    answerRead(kDevice, kChannel, LprFunction::LPRLedShowConfig, bytesOf(record), 1);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Get Led Show Config Success"), 30000);
    QTEST(widget.comboBoxShowType->currentText(), "showType");
    QTEST(widget.comboBoxLineNo->currentText(), "line");
    QTEST(widget.lineEditInterval->text(), "interval");
    QTEST(widget.lineEditData->text(), "data");
    QTEST(widget.labelData->text(), "dataLabel");
    QTEST(widget.labelData2->text(), "unit");
    widget.toolButtonApply->click();
    const PlateTransport::Request sent = m_transport.last();
    QVERIFY(sent.write);
    QCOMPARE(sent.function, 8);
    QCOMPARE(sent.device, kDevice);
    QCOMPARE(sent.record, bytesOf(record));
}

void TestLedShowWidget::refusedForms_data()
{
    QTest::addColumn<int>("showType");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("interval 300") << 0 << 0 << "300" << "The interval is 0-255 seconds.";
    QTest::newRow("no interval") << 0 << 0 << "" << "The interval is 0-255 seconds.";
    QTest::newRow("no show type") << -1 << 0 << "10" << "Please choose the show type and the line.";
    QTest::newRow("no line") << 1 << -1 << "10" << "Please choose the show type and the line.";
    QTest::newRow("accepted") << 1 << 1 << "255" << "-";
}

void TestLedShowWidget::refusedForms()
{
    QFETCH(int, showType);
    QFETCH(int, line);
    QFETCH(QString, interval);
    QFETCH(QString, refusal);
    CLPRLedShowWidget widget(nullptr);
    widget.setDevice(kDevice, kChannel);
    widget.comboBoxShowType->setCurrentIndex(showType);
    widget.comboBoxLineNo->setCurrentIndex(line);
    widget.lineEditInterval->clear();
    QTest::keyClicks(widget.lineEditInterval, interval);
    QCOMPARE(widget.lineEditInterval->text(), interval);
    widget.lineEditData->setText("many");
    widget.toolButtonApply->click();
    QCOMPARE(toast(), refusal);
    const QList<PlateTransport::Request> writes = m_transport.requests(LprFunction::LPRLedShowConfig);
    QCOMPARE(writes.size(), refusal == "-" ? 1 : 0);
    if (!writes.isEmpty())
        QCOMPARE(writes.last().record, bytesOf(ledShow(showType, line + 1, 255, 0, 0)));
}

void TestLedShowWidget::failedReadKeepsTheForm()
{
    CLPRLedShowWidget widget(nullptr);
    widget.setDevice(kDevice, kChannel);
    widget.comboBoxShowType->setCurrentIndex(1);
    widget.lineEditInterval->setText("12");
    widget.show();
    answerRead(kDevice, kChannel, LprFunction::LPRLedShowConfig, bytesOf(ledShow(0, 2, 30, 0, 9)), 0);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Get Led Show Config Failed"), 30000);
    QCOMPARE(widget.comboBoxShowType->currentIndex(), 1);
    QCOMPARE(widget.lineEditInterval->text(), QString("12"));
    // A record the camera holds with a show type the list does not know
    // leaves the list without a choice, which Apply then refuses.
    answerRead(kDevice, kChannel, LprFunction::LPRLedShowConfig, bytesOf(ledShow(5, 2, 30, 0, 9)), 1);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Get Led Show Config Success"), 30000);
    QCOMPARE(widget.comboBoxShowType->currentIndex(), -1);
    widget.toolButtonApply->click();
    QCOMPARE(toast(), QString("Please choose the show type and the line."));
}

void TestLedShowWidget::writeAnswers()
{
    CLPRLedShowWidget widget(nullptr);
    widget.setDevice(kDevice, kChannel);
    answerWrite(kDevice, kChannel, LprFunction::LPRLedShowConfig, 0);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Set Led Show Config Failed"), 30000);
    answerWrite(kDevice, kChannel, LprFunction::LPRLedShowConfig, 1);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Set Led Show Config Success"), 30000);
}

QTEST_MAIN(TestLedShowWidget)
#include "TestLedShowWidget.moc"
