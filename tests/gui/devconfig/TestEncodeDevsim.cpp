#include "CDeviceConfigPanel.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"
#include "DeviceTestSupport.h"
#include "DevsimConfigSession.h"
#include "DevsimFixture.h"
#include "EncodeRecordFixture.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "encode/CEncodeConfig.h"
#include "encode/CEncodeMediaConfig.h"
#include "encode/CMultiChannelConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace EncodeRecordFixture;

namespace {

constexpr int kEncodeFunction = 18;

} // namespace

// The encode page with the real gateway, core library and a simulated
// recorder: it shows the streams the device sends, the device's bit-rate
// answers fill its lists, and an edit saved through it reads back.
class TestEncodeDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheStreamsTheDeviceSends_data();
    void showsTheStreamsTheDeviceSends();
    void changedStreamReadsBack();

private:
    CEncodeMediaConfig *openEncode(int channel);
    QByteArray readRecord(int channel);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,h265=1,password=secret,address=127.0.0.71"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
};

void TestEncodeDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_gateway = CGlobalLogic::Instance();
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
}

void TestEncodeDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// A click on the channel in the tree, then "Encode Config"; the page's
// read and both qualified-rate answers in.
CEncodeMediaConfig *TestEncodeDevsim::openEncode(int channel)
{
    m_container->onReturnMainPanel();
    emit m_container->deviceTree()->channelClicked(m_dvr, channel);
    if (!QTest::qWaitFor([&] {
            return m_container->panel()->isEnabled() && g_configDeviceContext.deviceId == m_dvr
                && g_configDeviceContext.channel == channel && m_container->panel()->isFunctionShown(kEncodeFunction);
        }, 30000))
        return nullptr;
    m_container->onFunctionSelected(kEncodeFunction);
    auto *encode = qobject_cast<CEncodeConfig *>(m_container->currentPage());
    CEncodeMediaConfig *page = encode ? encode->mediaPage() : nullptr;
    if (!page || !QTest::qWaitFor([&] {
            return page->isEnabled() && page->comboBoxBitRateMain->count() > 0
                && page->comboBoxBitRateExtra->count() > 0;
        }, 30000))
        return nullptr;
    return page;
}

QByteArray TestEncodeDevsim::readRecord(int channel)
{
    QByteArray record(kSize, '\0');
    if (m_gateway->getDeviceConfig_V2(m_dvr, channel, CEncodeMediaConfig::kCommand, record.data(), kSize, -1) <= 0)
        return QByteArray();
    return record;
}

void TestEncodeDevsim::showsTheStreamsTheDeviceSends_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("compression");
    QTest::newRow("H.264 channel") << 0 << "H.264";
    QTest::newRow("H.265 channel") << 1 << "H.265";
}

void TestEncodeDevsim::showsTheStreamsTheDeviceSends()
{
    QFETCH(int, channel);
    QFETCH(QString, compression);
    CEncodeMediaConfig *page = openEncode(channel);
    QVERIFY(page);
    QCOMPARE(page->comboBoxCompressionMain->currentText(), compression);
    QCOMPARE(page->comboBoxResolutionMain->currentText(), QString("NHD"));
    QCOMPARE(page->comboBoxFPSMain->currentText(), QString("15"));
    QCOMPARE(page->comboBoxResolutionExtra->currentText(), QString("CIF"));
    QCOMPARE(page->comboBoxFPSExtra->currentText(), QString("10"));
    QVERIFY(page->checkBoxVideoMain->isChecked() && page->checkBoxVideoExtra->isChecked());
    // Both lists hold the device's six rates, each at the stream's own rate.
    const QByteArray record = readRecord(channel);
    QCOMPARE(record.size(), kSize);
    const int formats = channelFormatsOffset(record.constData(), channel);
    QCOMPARE(page->comboBoxBitRateMain->count(), 6);
    QCOMPARE(page->comboBoxBitRateExtra->count(), 6);
    QCOMPARE(page->comboBoxBitRateMain->currentText().toInt(),
             RecordField::int32At(record, formats + kMainFormat + kBitRate));
    QCOMPARE(page->comboBoxBitRateExtra->currentText().toInt(),
             RecordField::int32At(record, formats + kExtraFormat + kBitRate));
    if (channel != 0)
        return;
    const QString folder = KitTest::galleryFolder() + "/config";
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CEncodeConfig_devsim"), QString());
    // The device's preview stream: D1 at 10 frames a second, up to 720P.
    QString shown = "not shown";
    QTimer::singleShot(0, page, [&] {
        CMultiChannelConfig *dialog = page->previewDialog();
        if (!dialog)
            return;
        shown = dialog->comboBoxResolution->currentText() + " " + dialog->comboBoxFrameRate->currentText() + " "
            + dialog->comboBoxBitRate->currentText();
        QCOMPARE(KitTest::saveGalleryPicture(dialog, folder, "CMultiChannelConfig_devsim"), QString());
        dialog->reject();
    });
    QTest::mouseClick(page->btnSet, Qt::LeftButton);
    QCOMPARE(shown, QString("D1 10 754"));
}

void TestEncodeDevsim::changedStreamReadsBack()
{
    CEncodeMediaConfig *page = openEncode(0);
    QVERIFY(page);
    const QStringList before = items(page->comboBoxBitRateMain);
    page->comboBoxResolutionMain->setCurrentIndex(page->comboBoxResolutionMain->findText("720P"));
    // The device's answer for 720P, and the budget after it.
    QTRY_VERIFY_WITH_TIMEOUT(items(page->comboBoxBitRateMain) != before, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(items(page->comboBoxResolutionExtra), (QStringList{"CIF", "QCIF"}), 30000);
    page->comboBoxFPSMain->setCurrentIndex(page->comboBoxFPSMain->findText("20"));
    auto *encode = qobject_cast<CEncodeConfig *>(m_container->currentPage());
    QTest::mouseClick(encode->toolButtonOK, Qt::LeftButton);
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(m_container->panel()));
    const auto mainField = [&](int field) {
        const QByteArray record = readRecord(0);
        return record.size() == kSize ? RecordField::int32At(record, kLocalFormats + kMainFormat + field) : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(mainField(kResolution), 11, 30000);
    QCOMPARE(mainField(kFrameRate), 20);
    const QByteArray record = readRecord(0);
    QCOMPARE(RecordField::int32At(record, kLocalFormats + kExtraFormat + kResolution), 3);
    QCOMPARE(RecordField::int32At(record, kLocalFormats + kExtraFormat + kFrameRate), 10);
    // The other channels keep what they send.
    QCOMPARE(RecordField::int32At(record, kLocalFormats + kChannelFormatsBytes + kMainFormat + kResolution), 27);
}

QTEST_MAIN(TestEncodeDevsim)
#include "TestEncodeDevsim.moc"
