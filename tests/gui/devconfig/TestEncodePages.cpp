#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "EncodeRecordFixture.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"
#include "encode/CEncodeConfig.h"
#include "encode/CEncodeMediaConfig.h"
#include "encode/CEncodeSnapShotConfig.h"
#include "encode/CMultiChannelConfig.h"
#include "encode/EncodeTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace EncodeRecordFixture;

namespace {

constexpr long kDevice = 7;
constexpr int kEncodeFunction = 18;

QStringList numbers(int first, int last)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

// The first offset where two records differ, or -1.
int firstDifference(const QByteArray &a, const QByteArray &b)
{
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : int(std::min(a.size(), b.size()));
}

int flaggedExtraQueries(const FixtureConfigTransport &transport)
{
    int count = 0;
    for (const auto &query : transport.bitRateQueries)
        count += query.stream == 1 && query.flagWord == 1;
    return count;
}

// The remote preview dialog over a format and an ability block.
struct Preview
{
    int compression = 7;
    int resolution = 0;
    int quality = 4;
    int frameRate = 25;
    int interval = 2;
    int power = 0;
    int compressionMask = bits({7, 8});
    int resolutionMask = -1;
};

void loadPreview(CMultiChannelConfig &dialog, const Preview &preview)
{
    QByteArray format(CMultiChannelConfig::kBlockBytes, '\0');
    RecordField::setInt32At(format, kPreviewCompression, preview.compression);
    RecordField::setInt32At(format, kPreviewResolution, preview.resolution);
    RecordField::setInt32At(format, kPreviewQuality, preview.quality);
    RecordField::setInt32At(format, kPreviewFrameRate, preview.frameRate);
    RecordField::setInt32At(format, kPreviewIFrameInterval, preview.interval);
    QByteArray ability(CMultiChannelConfig::kBlockBytes, '\0');
    RecordField::setInt32At(ability, kPreviewCompressionMask, preview.compressionMask);
    RecordField::setInt32At(ability, kPreviewEncodePower, preview.power);
    RecordField::setInt32At(ability, kPreviewResolutionMask, preview.resolutionMask);
    std::memcpy(dialog.formatBuffer(), format.constData(), format.size());
    std::memcpy(dialog.abilityBuffer(), ability.constData(), ability.size());
}

} // namespace

Q_DECLARE_METATYPE(Preview)

// The encode pages in the real container over fixture records: the tab
// container, the stream page with its bit-rate answers and encode budget,
// the remote preview dialog and the snapshot page.
class TestEncodePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void channelFormatsRule_data();
    void channelFormatsRule();
    void previewBitRate_data();
    void previewBitRate();
    void previewEncodePower_data();
    void previewEncodePower();
    void previewOkTurnsTheStreamOff();
    void previewControlsFollowEnable_data();
    void previewControlsFollowEnable();
    void mediaPageShowsTheRecord();
    void qualifiedRatesFillTheBitRateLists_data();
    void qualifiedRatesFillTheBitRateLists();
    void bitRateAnswersOfAnotherBindingAreDropped_data();
    void bitRateAnswersOfAnotherBindingAreDropped();
    void streamControlEnablesBitRateOrQuality();
    void budget_data();
    void budget();
    void budgetReselectionSendsOneFlaggedQuery();
    void unchangedRecordIsSentBackUnchanged();
    void editsReachTheirBytes();
    void digitalChannelEditsTheEntryTheCoreQueries();
    void containerButtons();
    void remotePreviewFromThePage();
    void snapshotIntervals_data();
    void snapshotIntervals();
    void snapshotResolutions_data();
    void snapshotResolutions();

private:
    CEncodeMediaConfig *openMedia(const QByteArray &record, int channel = 0);
    CEncodeSnapShotConfig *showSnapshot(const QByteArray &record, int type);
    void answerMain(const QList<int> &rates, int value);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    ConfigPageHarness::Device m_device;
    int m_channel = 0;
};

void TestEncodePages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    m_device.id = kDevice;
}

void TestEncodePages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

void TestEncodePages::init()
{
    m_transport.saves.clear();
    m_transport.bitRateQueries.clear();
    m_device.type = 0;
    m_device.abilities = {};
}

CEncodeMediaConfig *TestEncodePages::openMedia(const QByteArray &record, int channel)
{
    m_channel = channel;
    if (!ConfigPageHarness::bind(m_transport, m_device, channel))
        return nullptr;
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onReturnMainPanel();
    m_transport.setRecord(kDevice, channel, CEncodeMediaConfig::kCommand, record);
    container->onFunctionSelected(kEncodeFunction);
    auto *encode = qobject_cast<CEncodeConfig *>(container->currentPage());
    if (!encode)
        return nullptr;
    CEncodeMediaConfig *page = encode->mediaPage();
    if (!QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return nullptr;
    m_transport.bitRateQueries.clear();
    return page;
}

void TestEncodePages::answerMain(const QList<int> &rates, int value)
{
    emit m_transport.deviceConfigGetEncodeBitRateValue(kDevice, m_channel, 0, answer(rates), value);
}

// ---------------------------------------------------------------------------
// The record

void TestEncodePages::channelFormatsRule_data()
{
    QTest::addColumn<int>("local");
    QTest::addColumn<int>("hasDigital");
    QTest::addColumn<int>("ownEnable"); // main video byte of digitalFormats[c][c]
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("offset");
    QTest::newRow("local") << 4 << 0 << 0 << 2 << 3880656 + 2 * 396;
    QTest::newRow("beyond local, no digital") << 4 << 0 << 0 << 5 << 3880656 + 5 * 396;
    QTest::newRow("digital, entry 0") << 4 << 1 << 0 << 5 << 2258640 + 1 * 25344;
    QTest::newRow("digital, own entry") << 4 << 1 << 1 << 5 << 2258640 + 1 * 25344 + 5 * 396;
    QTest::newRow("digital, enable 2 is entry 0") << 4 << 1 << 2 << 5 << 2258640 + 1 * 25344;
    QTest::newRow("all digital") << 0 << 1 << 1 << 3 << 2258640 + 3 * 25344 + 3 * 396;
    QTest::newRow("last local") << 64 << 1 << 0 << 63 << 3880656 + 63 * 396;
    QTest::newRow("outside the record") << 4 << 0 << 0 << 64 << -1;
    QTest::newRow("no channel") << 4 << 0 << 0 << -1 << -1;
}

void TestEncodePages::channelFormatsRule()
{
    QFETCH(int, local);
    QFETCH(int, hasDigital);
    QFETCH(int, ownEnable);
    QFETCH(int, channel);
    QFETCH(int, offset);
    Record record;
    record.int32(16, local).int32(20, hasDigital);
    if (channel >= 0 && channel < 64)
        record.byte(2258640 + channel * 25344 + channel * 396 + 40, ownEnable);
    QCOMPARE(channelFormatsOffset(record.bytes().constData(), channel), offset);
}

// ---------------------------------------------------------------------------
// The remote preview dialog

void TestEncodePages::previewBitRate_data()
{
    QTest::addColumn<Preview>("preview");
    QTest::addColumn<int>("standard");
    QTest::addColumn<bool>("alt1");
    QTest::addColumn<bool>("alt2");
    QTest::addColumn<int>("bitRate");
    QTest::newRow("D1 Good, table A, 25 fps") << Preview{7, 0, 4, 25, 2} << 0 << false << false << 1536;
    QTest::newRow("D1 Good, table A, 10 fps") << Preview{7, 0, 4, 10, 2} << 0 << false << false << 754;
    QTest::newRow("NTSC full rate is 30") << Preview{7, 0, 4, 30, 2} << 1 << false << false << 1536;
    QTest::newRow("I-frame interval 0") << Preview{7, 0, 4, 3, 0} << 0 << false << false << 1536;
    QTest::newRow("H.265 table") << Preview{8, 0, 4, 25, 2} << 0 << false << false << 998;
    QTest::newRow("H.265 table, NHD row") << Preview{8, 27, 6, 25, 2} << 0 << false << false << 1327;
    QTest::newRow("table B before the rest") << Preview{8, 0, 4, 25, 2} << 0 << true << true << 1152;
    QTest::newRow("table C before H.265") << Preview{8, 11, 6, 25, 2} << 0 << false << true << 6096;
    QTest::newRow("table B zero row") << Preview{7, 27, 4, 25, 2} << 0 << true << false << 0;
    QTest::newRow("quality outside 1..6") << Preview{7, 0, 7, 25, 2} << 0 << false << false << 0;
}

void TestEncodePages::previewBitRate()
{
    QFETCH(Preview, preview);
    QFETCH(int, standard);
    QFETCH(bool, alt1);
    QFETCH(bool, alt2);
    QFETCH(int, bitRate);
    CMultiChannelConfig dialog(nullptr);
    loadPreview(dialog, preview);
    dialog.setEncodeParam(standard, alt1, alt2, false);
    dialog.loadFormat();
    QCOMPARE(RecordField::int32At(dialog.format(), kPreviewBitRate), bitRate);
    QCOMPARE(items(dialog.comboBoxBitRate), QStringList{QString::number(bitRate)});
    QVERIFY(!dialog.comboBoxBitRate->isEnabled());
}

void TestEncodePages::previewEncodePower_data()
{
    QTest::addColumn<Preview>("preview");
    QTest::addColumn<QStringList>("frameRates");
    QTest::addColumn<QStringList>("resolutions");
    QTest::addColumn<QString>("selected");
    const QStringList upTo4KN{"D1", "HD1", "BCIF", "CIF", "QCIF", "VGA", "QVGA", "SVCD", "QQVGA", "ND1", "960H",
                              "720P", "960P", "UXGA", "1080P", "WUXGA", "2.5M", "3M", "1080N", "4M", "720N", "WSVGA",
                              "NHD", "3M_N", "4M_N", "5M_N", "4K_N"};
    QTest::newRow("power 5000000 at 720P") << Preview{7, 11, 4, 25, 2, 5000000} << numbers(1, 5) << upTo4KN << "720P";
    QTest::newRow("no power limit") << Preview{7, 3, 4, 25, 2, 0} << numbers(1, 25)
                                    << QStringList{"CIF", "QCIF", "QVGA", "QQVGA", "ND1"} << "CIF";
    QTest::newRow("power below the resolution keeps it")
        << Preview{7, 3, 4, 20, 2, 50000} << numbers(1, 25) << QStringList{"CIF", "QCIF", "QVGA", "QQVGA", "ND1"}
        << "CIF";
    QTest::newRow("masked") << Preview{7, 11, 4, 25, 2, 0, bits({7}), bits({0, 3, 11, 14})} << numbers(1, 25)
                            << QStringList{"D1", "CIF", "720P"} << "720P";
}

void TestEncodePages::previewEncodePower()
{
    QFETCH(Preview, preview);
    QFETCH(QStringList, frameRates);
    QFETCH(QStringList, resolutions);
    QFETCH(QString, selected);
    CMultiChannelConfig dialog(nullptr);
    loadPreview(dialog, preview);
    dialog.setEncodeParam(0, false, false, false);
    dialog.loadFormat();
    QCOMPARE(items(dialog.comboBoxFrameRate), frameRates);
    QCOMPARE(items(dialog.comboBoxResolution), resolutions);
    QCOMPARE(dialog.comboBoxResolution->currentText(), selected);
    int resolution = 11, frameRate = 25;
    dialog.fitEncodePower(resolution, frameRate, 5000000, false);
    QCOMPARE(resolution, 31);
    QCOMPARE(frameRate, 5);
}

// OK stays usable with Enable unticked, and stores the stream off; the
// editors follow the box from the first opening.
void TestEncodePages::previewOkTurnsTheStreamOff()
{
    CMultiChannelConfig dialog(nullptr);
    loadPreview(dialog, Preview{});
    dialog.formatBuffer()[kPreviewEnable] = 1;
    dialog.setEncodeParam(0, false, false, true);
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(dialog.checkBoxEnable->isChecked());
        QVERIFY(dialog.comboBoxResolution->isEnabled());
        QCOMPARE(dialog.comboBoxCompression->itemText(0), QString("H.265X"));
        dialog.checkBoxEnable->setChecked(false);
        QVERIFY(!dialog.comboBoxResolution->isEnabled());
        QVERIFY(dialog.btnOK->isEnabled());
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(int(dialog.format().at(kPreviewEnable)), 0);

    dialog.formatBuffer()[kPreviewEnable] = 0;
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(!dialog.comboBoxQuality->isEnabled());
        dialog.on_btnCancel_clicked();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void TestEncodePages::previewControlsFollowEnable_data()
{
    QTest::addColumn<QList<bool>>("ticks");
    QTest::newRow("unticked") << QList<bool>{false};
    QTest::newRow("unticked, then ticked again") << QList<bool>{false, true};
}

// Every label and editor follows Enable; the box itself, the bit rate and
// the two buttons do not.
void TestEncodePages::previewControlsFollowEnable()
{
    QFETCH(QList<bool>, ticks);
    CMultiChannelConfig dialog(nullptr);
    loadPreview(dialog, Preview{});
    dialog.formatBuffer()[kPreviewEnable] = 1;
    dialog.setEncodeParam(0, false, false, false);
    dialog.loadFormat();
    for (bool tick : ticks)
        dialog.checkBoxEnable->setChecked(tick);
    const bool ticked = ticks.last();
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        labels << label->text();
        QVERIFY2(label->isEnabled() == ticked, qPrintable(label->text()));
    }
    QCOMPARE(labels, (QStringList{"Enable", "Compression", "Resolution", "Frame Rate(FPS)", "Quality",
                                  "Bit Rate(Kb/S)"}));
    for (QComboBox *box : {dialog.comboBoxCompression, dialog.comboBoxResolution, dialog.comboBoxFrameRate,
                           dialog.comboBoxQuality})
        QVERIFY2(box->isEnabled() == ticked, qPrintable(box->objectName()));
    QVERIFY(dialog.checkBoxEnable->isEnabled());
    QVERIFY(!dialog.comboBoxBitRate->isEnabled());
    QVERIFY(dialog.btnOK->isEnabled());
    QVERIFY(dialog.btnCancel->isEnabled());
}

// ---------------------------------------------------------------------------
// The stream page

void TestEncodePages::mediaPageShowsTheRecord()
{
    Record record;
    record.byte(kRemotePreviewSupported, 1).int32(kProfileMask, 6).int32(kProfile, 1);
    record.byte(kPerStreamSmartEncode, 1).byte(kSmartEncode + 1, 0).int32(kSmartEncode + 8, 1);
    m_device.abilities = {196};
    CEncodeMediaConfig *page = openMedia(record);
    QVERIFY(page);
    auto *encode = qobject_cast<CEncodeConfig *>(DeviceConfigHarness::container()->currentPage());
    QCOMPARE(encode->tabWidget()->tabText(0), QString("Media"));
    QVERIFY(encode->snapshotPage()->isHidden());
    QCOMPARE(items(page->comboBoxCompressionMain), (QStringList{"H.265X", "H.265"}));
    QCOMPARE(page->comboBoxCompressionMain->currentText(), QString("H.265X"));
    QCOMPARE(items(page->comboBoxResolutionMain), (QStringList{"D1", "CIF", "720P", "960P", "1080P", "5M"}));
    QCOMPARE(page->comboBoxResolutionMain->currentText(), QString("720P"));
    QCOMPARE(page->comboBoxResolutionExtra->currentText(), QString("CIF"));
    QCOMPARE(page->comboBoxQualityMain->currentText(), QString("Good"));
    QCOMPARE(items(page->comboBoxFPSMain), numbers(1, 25));
    QCOMPARE(page->comboBoxIFrameInterMain->currentText(), QString("2"));
    QVERIFY(page->checkBoxVideoExtra->isChecked() && !page->checkBoxVideoMain->isEnabled());
    QCOMPARE(items(page->comboBoxStaticEncodeMain), (QStringList{"main profile", "high profile"}));
    QCOMPARE(page->comboBoxStaticEncodeMain->currentText(), QString("high profile"));
    QCOMPARE(items(page->comboBoxSmartH264V2Main), (QStringList{"Close", "H265x"}));
    QVERIFY(!page->comboBoxSmartH264V2Extra->isHidden());
    QVERIFY(!page->btnSet->isHidden());
    QVERIFY(page->comboBoxCompressionExtra->isHidden());
}

void TestEncodePages::qualifiedRatesFillTheBitRateLists_data()
{
    QTest::addColumn<QList<int>>("rates");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first at or above") << QList<int>{1024, 1536, 2048, 3072, 4096, 6144}
                                       << QStringList{"1024", "1536", "2048", "3072", "4096", "6144"} << "2048";
    QTest::newRow("stops at zero") << QList<int>{512, 1024, 0, 4096} << QStringList{"512", "1024"} << "1024";
    QTest::newRow("none at or above: the highest") << QList<int>{256, 512} << QStringList{"256", "512"} << "512";
    QTest::newRow("empty") << QList<int>{} << QStringList{} << "";
}

void TestEncodePages::qualifiedRatesFillTheBitRateLists()
{
    QFETCH(QList<int>, rates);
    QFETCH(QStringList, shown);
    QFETCH(QString, selected);
    CEncodeMediaConfig *page = openMedia(Record());
    QVERIFY(page);
    emit m_transport.getQualifiedRate(kDevice, 0, 0, answer(rates));
    QCOMPARE(items(page->comboBoxBitRateMain), shown);
    QCOMPARE(page->comboBoxBitRateMain->currentText(), selected);
    // An empty list keeps the record's bit rate at the save.
    qobject_cast<CEncodeConfig *>(DeviceConfigHarness::container()->currentPage())->onApply();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 1, 30000);
    const int saved = RecordField::int32At(m_transport.saves[0].bytes, formatsOf(0) + kBitRate);
    QCOMPARE(saved, selected.isEmpty() ? 2048 : selected.toInt());
}

void TestEncodePages::bitRateAnswersOfAnotherBindingAreDropped_data()
{
    QTest::addColumn<bool>("query");     // the answer to a query made on the page; else the rates of a read
    QTest::addColumn<long>("device");    // of the answer
    QTest::addColumn<int>("channel");    // of the answer
    QTest::addColumn<bool>("rebound");   // channel 1 bound before the answer comes
    QTest::addColumn<bool>("applied");
    QTest::newRow("read rates, the binding's") << false << kDevice << 0 << false << true;
    QTest::newRow("read rates, another device") << false << kDevice + 1 << 0 << false << false;
    QTest::newRow("read rates, another channel") << false << kDevice << 1 << false << false;
    QTest::newRow("query answer, the binding's") << true << kDevice << 0 << false << true;
    QTest::newRow("query answer, another device") << true << kDevice + 1 << 0 << false << false;
    QTest::newRow("query answer after a rebind") << true << kDevice << 0 << true << false;
}

// A bit-rate answer fills the encode page only for the device and channel
// that asked: a late one, after the operator bound another, is dropped.
void TestEncodePages::bitRateAnswersOfAnotherBindingAreDropped()
{
    QFETCH(bool, query);
    QFETCH(long, device);
    QFETCH(int, channel);
    QFETCH(bool, rebound);
    QFETCH(bool, applied);
    CEncodeMediaConfig *page = openMedia(Record());
    QVERIFY(page);
    if (query) {
        page->comboBoxResolutionMain->setCurrentIndex(page->comboBoxResolutionMain->findText("1080P"));
        QVERIFY(!m_transport.bitRateQueries.isEmpty());
    }
    const QStringList before = items(page->comboBoxBitRateMain);
    const QList<int> rates{1111, 2222, 3333};
    QVERIFY(before != (QStringList{"1111", "2222", "3333"}));
    if (rebound) {
        QVERIFY(ConfigPageHarness::bind(m_transport, m_device, 1));
        DeviceConfigHarness::container()->onReturnMainPanel();
    }
    if (query)
        emit m_transport.deviceConfigGetEncodeBitRateValue(device, channel, 0, answer(rates), 2222);
    else
        emit m_transport.getQualifiedRate(device, channel, 0, answer(rates));
    const QStringList answered{"1111", "2222", "3333"};
    QCOMPARE(items(page->comboBoxBitRateMain), applied ? answered : before);
}

void TestEncodePages::streamControlEnablesBitRateOrQuality()
{
    CEncodeMediaConfig *page = openMedia(Record());
    QVERIFY(page);
    const QList<QPair<QComboBox *, QPair<QComboBox *, QComboBox *>>> streams = {
        {page->comboBoxStreamCtrlMain, {page->comboBoxBitRateMain, page->comboBoxQualityMain}},
        {page->comboBoxStreamCtrlExtra, {page->comboBoxBitRateExtra, page->comboBoxQualityExtra}}};
    for (const auto &[control, lists] : streams) {
        QVERIFY(lists.first->isEnabled() && !lists.second->isEnabled());
        control->setCurrentIndex(1);
        QVERIFY(!lists.first->isEnabled() && lists.second->isEnabled());
        control->setCurrentIndex(0);
        QVERIFY(lists.first->isEnabled() && !lists.second->isEnabled());
    }
    QCOMPARE(m_transport.bitRateQueries.size(), 4);
}

// Main resolutions picked, their answers in: what the budget leaves on offer.
void TestEncodePages::budget_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("mainResolutions"); // picked in turn, each answered
    QTest::addColumn<int>("mainFrameRates");
    QTest::addColumn<QStringList>("extraResolutions");
    QTest::addColumn<int>("extraFrameRates");
    QTest::addColumn<QString>("extraSelected");
    QTest::addColumn<int>("savedMainRate"); // the main frame rate the save sends

    Record pal;
    pal.int32(kLocalChannelCount, 1).int32(kMaxEncodePower, 100000000);
    QTest::newRow("PAL at most 25") << pal.bytes() << QStringList{"720P"} << 25
                                    << QStringList{"D1", "HD1", "CIF", "QCIF"} << 25 << "CIF" << 25;
    Record ntsc = pal;
    ntsc.int32(kVideoStandard, 1);
    QTest::newRow("NTSC at most 30") << ntsc.bytes() << QStringList{"720P"} << 30
                                     << QStringList{"D1", "HD1", "CIF", "QCIF"} << 30 << "CIF" << 25;
    Record big;
    big.int32(kLocalChannelCount, 1).int32(kMaxEncodePower, 300000000);
    QTest::newRow("5M keeps the device's mask")
        << big.bytes() << QStringList{"5M"} << 25 << QStringList{"D1", "HD1", "CIF", "QCIF", "720P"} << 25 << "CIF"
        << 25;
    QTest::newRow("960P narrows by the table") << big.bytes() << QStringList{"960P"} << 25
                                               << QStringList{"D1", "HD1", "CIF", "QCIF"} << 25 << "CIF" << 25;
    // The other channel alone needs more than the device has: the channel's
    // own limit is its budget, and 720P fits ten times.
    Record limited;
    limited.int32(kLocalChannelCount, 2).int32(kMaxEncodePower, 1000000).int32(kChannelPowerLimit, 9216000);
    limited.stream(formatsOf(1) + kMainFormat, {7, 14, 0, 4, 25, 4096, 2, true, false});
    QTest::newRow("limit beyond a negative load")
        << limited.bytes() << QStringList{"720P"} << 10 << QStringList{"CIF", "QCIF"} << 25 << "CIF" << 10;
    // 720P alone needs more than the device has: no main frame rate is
    // offered, and the stored one is sent back as it was.
    Record beyond;
    beyond.int32(kLocalChannelCount, 1).int32(kMaxEncodePower, 500000);
    beyond.int32(formatsOf(0) + kMainFormat + kFrameRate, 12);
    QTest::newRow("resolution beyond the budget")
        << beyond.bytes() << QStringList{"720P"} << 0 << QStringList{"CIF", "QCIF"} << 25 << "CIF" << 12;
    // A fitting resolution after the empty list: CIF fits four times, and
    // the stored 12 comes down to what the list offers.
    QTest::newRow("beyond the budget, then CIF")
        << beyond.bytes() << QStringList{"720P", "CIF"} << 4 << QStringList{"CIF", "QCIF"} << 25 << "CIF" << 4;
    Record capped = pal;
    for (int main = 0; main < 32; ++main)
        capped.extraMask(0, main, bits({3, 4}));
    capped.stream(formatsOf(0) + kExtraFormat, {7, 0, 0, 4, 25, 1024, 2, true, false});
    QTest::newRow("extra capped by the device's mask")
        << capped.bytes() << QStringList{"720P"} << 25 << QStringList{"CIF", "QCIF"} << 25 << "CIF" << 25;
    Record shared;
    shared.int32(kLocalChannelCount, 0).int32(kHasDigitalChannels, 1).int32(kSharePowerPerChannel, 1);
    shared.int32(kMaxEncodePower, 100000000);
    shared.stream(kDigitalFormats + kMainFormat, {7, 11, 0, 4, 25, 2048, 2, true, false});
    shared.stream(kDigitalFormats + kExtraFormat, {7, 3, 0, 4, 25, 512, 2, true, false});
    QTest::newRow("share without local channels") << shared.bytes() << QStringList{"720P"} << 25
                                                  << QStringList{"D1", "HD1", "CIF", "QCIF"} << 25 << "CIF" << 25;
}

void TestEncodePages::budget()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, mainResolutions);
    QFETCH(int, mainFrameRates);
    QFETCH(QStringList, extraResolutions);
    QFETCH(int, extraFrameRates);
    QFETCH(QString, extraSelected);
    CEncodeMediaConfig *page = openMedia(record);
    QVERIFY(page);
    for (const QString &resolution : mainResolutions) {
        const int index = page->comboBoxResolutionMain->findText(resolution);
        QVERIFY(index >= 0);
        if (index == page->comboBoxResolutionMain->currentIndex())
            page->onChangeCurrentIndexResolutionMain(index);
        else
            page->comboBoxResolutionMain->setCurrentIndex(index);
        answerMain({1024, 2048}, 2048);
    }
    QFETCH(int, savedMainRate);
    QCOMPARE(page->comboBoxFPSMain->count(), mainFrameRates);
    // The rate on screen is the rate the save sends; an empty list shows none.
    QCOMPARE(page->comboBoxFPSMain->currentText(), mainFrameRates ? QString::number(savedMainRate) : QString());
    QCOMPARE(items(page->comboBoxResolutionExtra), extraResolutions);
    QCOMPARE(page->comboBoxFPSExtra->count(), extraFrameRates);
    QCOMPARE(page->comboBoxResolutionExtra->currentText(), extraSelected);
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 1, 30000);
    QCOMPARE(RecordField::int32At(m_transport.saves[0].bytes, formatsOf(0) + kMainFormat + kFrameRate), savedMainRate);
}

void TestEncodePages::budgetReselectionSendsOneFlaggedQuery()
{
    Record record;
    record.int32(kLocalChannelCount, 1).int32(kMaxEncodePower, 100000000);
    CEncodeMediaConfig *page = openMedia(record);
    QVERIFY(page);
    page->comboBoxResolutionMain->setCurrentIndex(page->comboBoxResolutionMain->findText("1080P"));
    QCOMPARE(m_transport.bitRateQueries.size(), 1);
    QCOMPARE(flaggedExtraQueries(m_transport), 0);
    answerMain({2048, 4096}, 4096);
    QCOMPARE(flaggedExtraQueries(m_transport), 1);
    const int queries = m_transport.bitRateQueries.size();
    const QStringList offered = items(page->comboBoxResolutionExtra);
    // The answer to the flagged query runs no second budget.
    emit m_transport.deviceConfigGetEncodeBitRateValue(kDevice, 0, 1, answer({256, 512}), 512);
    QCOMPARE(m_transport.bitRateQueries.size(), queries);
    QCOMPARE(flaggedExtraQueries(m_transport), 1);
    QCOMPARE(items(page->comboBoxResolutionExtra), offered);
    QCOMPARE(items(page->comboBoxBitRateExtra), (QStringList{"256", "512"}));
}

// ---------------------------------------------------------------------------
// Saving

void TestEncodePages::unchangedRecordIsSentBackUnchanged()
{
    const QByteArray read = Record(true);
    CEncodeMediaConfig *page = openMedia(read);
    QVERIFY(page);
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 1, 30000);
    QCOMPARE(m_transport.saves[0].command, 41);
    QCOMPARE(firstDifference(m_transport.saves[0].bytes, read), -1);
}

void TestEncodePages::editsReachTheirBytes()
{
    Record read(true);
    read.byte(kSingleSmartEncode, 1);
    CEncodeMediaConfig *page = openMedia(read);
    QVERIFY(page);
    page->comboBoxCompressionMain->setCurrentIndex(1); // H.265
    // The smart variant fixes both streams (no per-stream choice) at VBR and
    // an I-frame interval of 2.
    page->comboBoxSmartH264V2Main->setCurrentIndex(1);
    page->comboBoxQualityMain->setCurrentIndex(5);
    page->comboBoxIFrameInterExtra->setCurrentIndex(11);
    page->checkBoxAudioMain->setChecked(true);
    emit m_transport.getQualifiedRate(kDevice, 0, 0, answer({1024, 1536, 3000}));
    page->comboBoxBitRateMain->setCurrentIndex(2);
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 1, 30000);
    Record expected = read;
    const int main = formatsOf(0) + kMainFormat, extra = formatsOf(0) + kExtraFormat;
    expected.int32(main + kQuality, 6).int32(extra + kBitRateControl, 1).int32(extra + kIFrameInterval, 12);
    expected.byte(main + kAudioEnable, 1).int32(main + kCompression, 8).int32(extra + kCompression, 8);
    expected.byte(kMainIsH265, 1).byte(kExtraIsH265, 1).byte(kSmartEncodeOn, 1);
    expected.int32(main + kBitRateControl, 1).int32(main + kBitRate, 3000);
    QCOMPARE(firstDifference(m_transport.saves[0].bytes, expected.bytes()), -1);
}

// Channel 5 of 4 local ones is entry 0 of digital block 1, as the core's
// queries find it; its own entry follows the edited stream format.
void TestEncodePages::digitalChannelEditsTheEntryTheCoreQueries()
{
    Record read(true);
    read.int32(kHasDigitalChannels, 1).byte(ownDigitalFormatsOffset(5) + kVideoEnable, 0);
    const int entry = kDigitalFormats + kDigitalBlockBytes;
    read.stream(entry + kMainFormat, {7, 3, 1, 2, 12, 768, 4, true, true});
    read.stream(entry + kExtraFormat, {7, 4, 0, 3, 6, 128, 4, true, false});
    m_device.digitalChannels = 4;
    CEncodeMediaConfig *page = openMedia(read, 5);
    m_device.digitalChannels = 0;
    QVERIFY(page);
    QCOMPARE(page->comboBoxResolutionMain->currentText(), QString("CIF"));
    QCOMPARE(page->comboBoxFPSMain->currentText(), QString("12"));
    page->comboBoxQualityMain->setCurrentIndex(4);
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 1, 30000);
    const QByteArray saved = m_transport.saves[0].bytes;
    QCOMPARE(RecordField::int32At(saved, entry + kQuality), 5);
    QCOMPARE(firstDifference(saved.mid(ownDigitalFormatsOffset(5), 28), saved.mid(entry, 28)), -1);
    QCOMPARE(RecordField::int32At(saved, formatsOf(5) + kQuality), RecordField::int32At(read, formatsOf(5) + kQuality));
}

void TestEncodePages::containerButtons()
{
    CEncodeMediaConfig *page = openMedia(Record());
    QVERIFY(page);
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    auto *encode = qobject_cast<CEncodeConfig *>(container->currentPage());
    QTest::mouseClick(encode->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 1, 30000);
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(encode));
    QTest::mouseClick(encode->toolButtonCancel, Qt::LeftButton);
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(container->panel()));
    QCOMPARE(m_transport.saves.size(), 1);
    QVERIFY(openMedia(Record()));
    QTest::mouseClick(encode->toolButtonOK, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 2, 30000);
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(container->panel()));
}

// The page hands its blocks to the dialog and takes the format back on OK
// only; the device sees it with the page's save.
void TestEncodePages::remotePreviewFromThePage()
{
    Record record;
    record.byte(kRemotePreviewSupported, 1).byte(kAltBitRateTable2, 1);
    record.int32(kRemotePreviewConfig + kPreviewCompression, 7).int32(kRemotePreviewConfig + kPreviewResolution, 11);
    record.int32(kRemotePreviewConfig + kPreviewQuality, 6).int32(kRemotePreviewConfig + kPreviewFrameRate, 25);
    record.int32(kRemotePreviewConfig + kPreviewIFrameInterval, 2).byte(kRemotePreviewConfig + kPreviewEnable, 1);
    record.int32(kRemotePreviewAbility + kPreviewCompressionMask, bits({7}));
    record.int32(kRemotePreviewAbility + kPreviewResolutionMask, bits({3, 11}));
    CEncodeMediaConfig *page = openMedia(record);
    QVERIFY(page);
    const auto openAnd = [&](const std::function<void(CMultiChannelConfig *)> &act) {
        QTimer::singleShot(0, page, [&] {
            QVERIFY(page->previewDialog() && page->previewDialog()->isVisible());
            act(page->previewDialog());
        });
        QTest::mouseClick(page->btnSet, Qt::LeftButton);
    };
    openAnd([](CMultiChannelConfig *dialog) {
        QCOMPARE(dialog->comboBoxBitRate->currentText(), QString("6096"));
        dialog->comboBoxResolution->setCurrentIndex(0); // CIF
        dialog->on_btnCancel_clicked();
    });
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 1, 30000);
    QVERIFY(m_transport.saves[0].bytes.mid(kRemotePreviewConfig, 32) == record.bytes().mid(kRemotePreviewConfig, 32));
    openAnd([](CMultiChannelConfig *dialog) {
        dialog->comboBoxResolution->setCurrentIndex(0);
        dialog->checkBoxEnable->setChecked(false);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 2, 30000);
    const QByteArray saved = m_transport.saves[1].bytes;
    QCOMPARE(RecordField::int32At(saved, kRemotePreviewConfig + kPreviewResolution), 3);
    QCOMPARE(RecordField::int32At(saved, kRemotePreviewConfig + kPreviewBitRate), 1024); // table C, CIF Best
    QCOMPARE(int(RecordField::byteAt(saved, kRemotePreviewConfig + kPreviewEnable)), 0);
}

// ---------------------------------------------------------------------------
// The snapshot page, which the tab container never shows: shown here.

CEncodeSnapShotConfig *TestEncodePages::showSnapshot(const QByteArray &record, int type)
{
    m_device.type = type;
    if (!ConfigPageHarness::bind(m_transport, m_device, 0))
        return nullptr;
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onReturnMainPanel();
    m_transport.setRecord(kDevice, 0, CEncodeSnapShotConfig::kCommand, record);
    container->onFunctionSelected(kEncodeFunction);
    auto *encode = qobject_cast<CEncodeConfig *>(container->currentPage());
    CEncodeSnapShotConfig *page = encode ? encode->snapshotPage() : nullptr;
    if (!page)
        return nullptr;
    page->hide();
    page->show();
    page->raise();
    if (!QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

void TestEncodePages::snapshotIntervals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("saved");
    QTest::newRow("camera") << 2 << -600 << 128 << QStringList{"5", "6", "7"} << "600" << -600;
    QTest::newRow("camera, unknown code") << 2 << 1 << 128 << QStringList{"5", "6", "7"} << "5" << -5;
    QTest::newRow("recorder") << 0 << 1 << 6 << QStringList{"0.5", "1", "2", "3", "4", "5"} << "1" << 1;
    QTest::newRow("recorder, half second") << 1 << 2 << 6 << QStringList{"0.5", "1", "2", "3", "4", "5"} << "0.5"
                                           << 2;
}

void TestEncodePages::snapshotIntervals()
{
    QFETCH(int, type);
    QFETCH(int, stored);
    QFETCH(int, count);
    QFETCH(QStringList, first);
    QFETCH(QString, selected);
    QFETCH(int, saved);
    Record record(true);
    record.int32(formatsOf(0) + kSnapshotFormat + kFrameRate, stored);
    CEncodeSnapShotConfig *page = showSnapshot(record, type);
    QVERIFY(page);
    QCOMPARE(page->comboBoxInterval->count(), count);
    QCOMPARE(items(page->comboBoxInterval).mid(0, first.size()), first);
    if (type == 2)
        QCOMPARE(page->comboBoxInterval->itemText(count - 1), QString("3600"));
    QCOMPARE(page->comboBoxInterval->currentText(), selected);
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), 1, 30000);
    QCOMPARE(m_transport.saves[0].command, 43);
    QCOMPARE(RecordField::int32At(m_transport.saves[0].bytes, formatsOf(0) + kSnapshotFormat + kFrameRate), saved);
    page->hide();
}

void TestEncodePages::snapshotResolutions_data()
{
    QTest::addColumn<int>("mainResolution");
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("never above 1080P") << 24 << 0 << -1
                                       << QStringList{"D1", "HD1", "BCIF", "CIF", "QCIF", "VGA", "QVGA", "SVCD",
                                                      "QQVGA", "ND1", "960H", "720P", "960P", "UXGA", "1080P",
                                                      "1080N", "720N", "WSVGA", "NHD", "3M_N", "4M_N"};
    QTest::newRow("main stream CIF") << 3 << 0 << -1 << QStringList{"CIF", "QCIF", "QVGA", "QQVGA", "ND1"};
    QTest::newRow("960H under PAL") << 10 << 0 << bits({25, 3}) << QStringList{"CIF", "720N"};
    QTest::newRow("960H under NTSC") << 10 << 1 << bits({25, 3}) << QStringList{"CIF"};
    QTest::newRow("no mask at all") << 14 << 0 << 0 << QStringList{};
}

void TestEncodePages::snapshotResolutions()
{
    QFETCH(int, mainResolution);
    QFETCH(int, standard);
    QFETCH(int, mask);
    QFETCH(QStringList, offered);
    Record record;
    record.int32(formatsOf(0) + kMainFormat + kResolution, mainResolution).int32(kVideoStandard, standard);
    record.int32(kSnapshotResolutionMask, 0).int32(kDefaultSnapshotResolutionMask, mask);
    record.int32(formatsOf(0) + kSnapshotFormat + kResolution, 3);
    CEncodeSnapShotConfig *page = showSnapshot(record, 0);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxResolution), offered);
    QCOMPARE(page->comboBoxResolution->currentText(), offered.contains("CIF") ? QString("CIF") : QString());
    page->hide();
}

QTEST_MAIN(TestEncodePages)
#include "TestEncodePages.moc"
