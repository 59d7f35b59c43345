#include "AlarmLinkageBlock.h"
#include "AlarmTestRecords.h"
#include "CAlarmPeriod.h"
#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "TestAppDir.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CVDVideoLoss.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CFaceMotionDetectConfig.h"
#include "intelligent/CLPRDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace AlarmTestRecords;

namespace {

// The hosts of the linkage block: the alarm-input page's local and IPC
// blocks, the video-loss page, and two analysis records (their pages come
// later; a bare page carries the block here).
enum Host { InputLocal, InputIpc, VideoLoss, AnalysisVideo, AnalysisPlate, Blur };

enum Edit {
    RecordItem, AlarmOutItem, SnapshotItem, TourItem, RecordDelay, AlarmOutDelay, Interval, PtzPreset,
    ShowMessage, SendEmail, PhoneReport, Buzzer, Ftp, WriteLog, Period
};

struct HostShape
{
    int size;
    int area;
    int channels; // as the head says
};

HostShape shape(Host host)
{
    switch (host) {
    case InputLocal: return {CAlarmInputConfig::kRecordSize, CAlarmInputConfig::kLocalBlock + 8, 4};
    case InputIpc: return {CAlarmInputConfig::kRecordSize, 28 + 2 * 2564 + 8, 12};
    case VideoLoss: return {CVDVideoLoss::kRecordSize, 24, 6};
    case AnalysisVideo: return {14176, 704, 4};
    case AnalysisPlate: return {2736, 180, 5};
    case Blur: return {CBlurCheckAlarmConfig::kRecordSize, CBlurCheckAlarmConfig::kAreaOffset, 6};
    }
    return {};
}

// The record of a host: support flags on (the record row by recordRow),
// the counts, and `outputs` alarm outputs.
RecordBuilder hostRecord(Host host, int outputs = 2, bool recordRow = true, int recordDelay = 200,
                      int alarmOutDelay = 2000)
{
    const HostShape s = shape(host);
    RecordBuilder record = nonZero(s.size);
    switch (host) {
    case InputLocal:
    case InputIpc:
        for (int flag : {0, 2, 4, 5, 8, 10, 11})
            record.byte(flag, 1);
        record.byte(9, recordRow ? 1 : 0);
        record.int32(12, host == InputLocal ? 4 : 0).int32(16, host == InputLocal ? 0 : 8).int32(20, 4);
        record.int32(24, outputs);
        record.int32(s.area - 4, 1); // contact type: normally open
        break;
    case VideoLoss:
    case Blur:
    case AnalysisPlate:
        for (int flag : {0, 2, 3, 4, 5})
            record.byte(flag, 1);
        record.byte(1, recordRow ? 1 : 0);
        record.int32(8, host == AnalysisPlate ? 2 : 4).int32(12, host == AnalysisPlate ? 3 : 2).int32(16, outputs);
        break;
    case AnalysisVideo:
        for (int flag : {0, 1, 2, 3, 4})
            record.byte(flag, 1);
        record.int32(8, 3).int32(12, 1).int32(16, outputs);
        break;
    }
    linkageArea(record, s.area, recordDelay, alarmOutDelay);
    return record;
}

// A page that carries the analysis form of the block and nothing else.
class AnalysisHostPage : public CConfigPageBase
{
public:
    AnalysisHostPage(Host host) : CConfigPageBase(nullptr)
    {
        const HostShape s = shape(host);
        initConfigBuffer(host == AnalysisVideo ? 76 : 72, &m_record, s.size);
        AlarmLinkageBlock::Options options;
        options.form = AlarmLinkageBlock::Form::Analysis;
        options.areaOffset = s.area;
        if (host == AnalysisVideo) {
            options.context = "CVideoAnalyseConfig";
            options.head = {0, -1, 1, 2, 3, 4, 8, 12, 16, -1};
            options.alarmOutTooLow = "The time of intelligentAnalyse delay must be more than the 10!";
            options.alarmOutTooHigh = "The time of intelligentAnalyse delay must be less than the 3000!";
        } else {
            options.context = "CLPRDetectConfig";
            options.head.enable = -1;
        }
        block = new AlarmLinkageBlock(this, options);
    }
    AlarmLinkageBlock *block = nullptr;

private:
    char *m_record = nullptr;
};

struct Opened
{
    CConfigPageBase *page = nullptr;
    AlarmLinkageBlock *block = nullptr;
};

bool holds(QLayout *layout, QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && holds(item->layout(), widget)))
            return true;
    }
    return false;
}

// The innermost grid of a page's layout tree that holds the widget, in a
// layout of its own or directly.
QGridLayout *gridHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QLayout *inner = item->layout() ? item->layout() : item->widget() ? item->widget()->layout() : nullptr;
        if (QGridLayout *found = gridHolding(inner, widget))
            return found;
    }
    auto *grid = qobject_cast<QGridLayout *>(layout);
    return grid && holds(grid, widget) ? grid : nullptr;
}

// The grid rows of caption and switch pairs, top to bottom: each row's
// captions joined.
QStringList switchRowCaptions(QGridLayout *grid)
{
    QMap<int, QString> rows;
    for (int i = 0; grid && i < grid->count(); ++i) {
        QLayout *row = grid->itemAt(i)->layout();
        QStringList captions;
        for (int j = 0; row && j < row->count(); ++j) {
            QLayout *pair = row->itemAt(j)->layout();
            if (!pair || pair->count() < 2)
                continue;
            auto *caption = qobject_cast<QLabel *>(pair->itemAt(0)->widget());
            if (caption && qobject_cast<QComboBox *>(pair->itemAt(1)->widget()))
                captions << caption->text();
        }
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &r, &c, &rs, &cs);
        if (!captions.isEmpty())
            rows.insert(r, captions.join(", "));
    }
    return rows.values();
}

constexpr long kDevice = 7;

} // namespace

// The alarm linkage block in each of its hosts: a save without edits sends
// back what was read but for the bytes the block always writes; each edit
// changes its own field only; the delay checks; hidden delays.
class TestAlarmLinkage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void editChangesItsOwnField_data();
    void editChangesItsOwnField();
    void delayBounds_data();
    void delayBounds();
    void hiddenDelaysSave_data();
    void hiddenDelaysSave();
    void ptzItems();
    void checkListItems();
    void countsAreClampedToTheArrays();
    void blurLevelAndCheckFrequency();
    void failedReadLeavesTheSettingsDisabled_data();
    void failedReadLeavesTheSettingsDisabled();
    void switchRowsInThePagesOrder_data();
    void switchRowsInThePagesOrder();

private:
    Opened open(Host host, const QByteArray &record);
    template <typename Page>
    Opened showOwn(const QByteArray &record);
    std::optional<QByteArray> save(const Opened &opened);
    QByteArray pageWrites(Host host, QByteArray expected) const;

    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))}; // a Monday
    FixtureConfigTransport m_transport;
    std::unique_ptr<CConfigPageBase> m_ownPage;
};

void TestAlarmLinkage::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    Clock::install(&m_clock);
    QVERIFY(ConfigPageHarness::showContainer(m_transport, QSize(1200, 900)));
}

void TestAlarmLinkage::cleanupTestCase()
{
    m_ownPage.reset();
    ConfigPageHarness::closeContainer();
    Clock::install(nullptr);
}

void TestAlarmLinkage::init()
{
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.saves.clear();
    FancyMessageBox::Instance()->setText(QString());
}

void TestAlarmLinkage::cleanup()
{
    m_ownPage.reset();
}

// A page of its own on channel 0, as its tab page shows it.
template <typename Page>
Opened TestAlarmLinkage::showOwn(const QByteArray &record)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    if (!ConfigPageHarness::bind(m_transport, device, 0))
        return {};
    m_transport.setRecord(kDevice, 0, Page::kCommand, record);
    auto *page = new Page(nullptr);
    m_ownPage.reset(page);
    page->resize(900, 700);
    page->show();
    if (!QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return {};
    return {page, page->linkage()};
}

Opened TestAlarmLinkage::open(Host host, const QByteArray &record)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    if (host == AnalysisVideo || host == AnalysisPlate) {
        auto *page = new AnalysisHostPage(host);
        m_ownPage.reset(page);
        std::memcpy(page->buffer(), record.constData(), size_t(record.size()));
        page->block->fill(1);
        return {page, page->block};
    }
    if (host == VideoLoss)
        return showOwn<CVDVideoLoss>(record);
    if (host == Blur)
        return showOwn<CBlurCheckAlarmConfig>(record);
    // The alarm-input page reads only where the device has inputs: local
    // ones, or IP channels with their cameras' inputs.
    device.analogChannels = 4;
    device.digitalChannels = host == InputLocal ? 0 : 8;
    device.alarmInputs = host == InputLocal ? 4 : 0;
    const int channel = host == InputLocal ? 1 : 6;
    if (!ConfigPageHarness::bind(m_transport, device, channel))
        return {};
    m_transport.setRecord(kDevice, channel, CAlarmInputConfig::kCommand, record);
    auto *page = ConfigPageHarness::open<CAlarmInputConfig>(27);
    if (!page)
        return {};
    return {page, page->linkage()};
}

std::optional<QByteArray> TestAlarmLinkage::save(const Opened &opened)
{
    if (auto *host = dynamic_cast<AnalysisHostPage *>(opened.page)) {
        if (!host->block->store())
            return std::nullopt;
        return QByteArray(host->buffer(), host->length());
    }
    m_transport.saves.clear();
    opened.page->onSaveConfig();
    if (m_transport.saves.isEmpty())
        return std::nullopt;
    return m_transport.saves.last().bytes;
}

// Beside the area, the pages write their enable byte as 0 or 1 (the
// alarm-input page also its contact type, here already 1).
QByteArray TestAlarmLinkage::pageWrites(Host host, QByteArray expected) const
{
    if (host == InputLocal || host == InputIpc)
        expected[shape(host).area - 8] = 1;
    if (host == VideoLoss || host == Blur)
        expected[20] = 1;
    return expected;
}

void TestAlarmLinkage::failedReadLeavesTheSettingsDisabled_data()
{
    QTest::addColumn<int>("host");
    QTest::newRow("alarm input, local block") << int(InputLocal);
    QTest::newRow("video loss") << int(VideoLoss);
    QTest::newRow("blur detection") << int(Blur);
}

// A failed read over a record whose Enable is set (the page's buffer as an
// earlier read left it): the settings stay disabled, Enable included; only
// a record read from the device opens them.
void TestAlarmLinkage::failedReadLeavesTheSettingsDisabled()
{
    QFETCH(int, host);
    const Opened opened = open(Host(host), hostRecord(Host(host)));
    QVERIFY(opened.block);
    auto *input = qobject_cast<CAlarmInputConfig *>(opened.page);
    QCheckBox *enable = input ? input->checkBoxEnable : opened.block->checkBoxEnable;
    QVERIFY(enable->isChecked());
    QVERIFY(opened.block->lineEditRecordDelay->isEnabled());
    const ConfigDeviceContext &context = g_configDeviceContext;
    opened.page->onUpdateConfig(opened.page->command(), context.deviceId, context.channel, QByteArray(), 0);
    for (QWidget *setting : QList<QWidget *>{enable, opened.block->lineEditRecordDelay,
                                              opened.block->comboBoxRecordChannel, opened.block->lineEditAlarmOutDelay})
        QVERIFY2(!setting->isEnabled(), qPrintable(setting->objectName()));
    QVERIFY(!opened.page->holdsRead());
}

void TestAlarmLinkage::switchRowsInThePagesOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("areaColumn"); // the area row's caption; its button follows
    const QString logFirst = "Write Log, Show Message, Send Email";
    const QString messageFirst = "Show Message, Send Email, Write Log";
    const QString buzzer = "Buzzer, FTP, Phone Report";
    QTest::newRow("video loss") << "CVDVideoLoss" << QStringList{logFirst, buzzer} << -1;
    QTest::newRow("blur detection") << "CBlurCheckAlarmConfig" << QStringList{logFirst, buzzer} << -1;
    QTest::newRow("alarm input") << "CAlarmInputConfig"
                                 << QStringList{logFirst, "Buzzer, FTP, MobileMsg", "Phone Report, MultiMedia"} << -1;
    QTest::newRow("face detection") << "CFaceDetectConfig" << QStringList{buzzer, messageFirst} << 4;
    QTest::newRow("face motion") << "CFaceMotionDetectConfig" << QStringList{buzzer, messageFirst} << -1;
    QTest::newRow("plate detection") << "CLPRDetectConfig" << QStringList{messageFirst, buzzer} << 3;
}

// Each page lays its rows of reaction switches out in its own order.
void TestAlarmLinkage::switchRowsInThePagesOrder()
{
    QFETCH(QString, page);
    QFETCH(QStringList, rows);
    QFETCH(int, areaColumn);
    const std::map<QString, std::function<CConfigPageBase *()>> pages{
        {"CVDVideoLoss", [] { return new CVDVideoLoss(nullptr); }},
        {"CBlurCheckAlarmConfig", [] { return new CBlurCheckAlarmConfig(nullptr); }},
        {"CAlarmInputConfig", [] { return new CAlarmInputConfig(nullptr); }},
        {"CFaceDetectConfig", [] { return new CFaceDetectConfig(nullptr); }},
        {"CFaceMotionDetectConfig", [] { return new CFaceMotionDetectConfig(nullptr); }},
        {"CLPRDetectConfig", [] { return new CLPRDetectConfig(nullptr); }},
    };
    m_ownPage.reset(pages.at(page)());
    QLabel *buzzerCaption = m_ownPage->findChild<QLabel *>("labelBuzzer");
    QVERIFY(buzzerCaption);
    QGridLayout *grid = gridHolding(m_ownPage->layout(), buzzerCaption);
    QCOMPARE(switchRowCaptions(grid), rows);
    if (auto *area = qobject_cast<CAreaAlarmPage *>(m_ownPage.get())) {
        const auto columnOf = [grid](QWidget *widget) {
            int row = 0, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
            return QList<int>{row, column};
        };
        QCOMPARE(columnOf(area->labelSetting), (QList<int>{1, areaColumn}));
        QCOMPARE(columnOf(area->toolButtonSetting), (QList<int>{1, areaColumn + 1}));
    }
}

void TestAlarmLinkage::roundTrip_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<int>("outputs");
    const QList<QPair<const char *, Host>> hosts{{"alarm input, local block", InputLocal},
                                                 {"alarm input, IPC block 2", InputIpc},
                                                 {"video loss", VideoLoss},
                                                 {"blur detection", Blur},
                                                 {"video analysis", AnalysisVideo},
                                                 {"plate detection", AnalysisPlate}};
    for (const auto &[name, host] : hosts) {
        QTest::newRow(name) << int(host) << 2;
        QTest::newRow(qPrintable(QString(name) + ", no alarm outputs")) << int(host) << 0;
    }
}

void TestAlarmLinkage::roundTrip()
{
    QFETCH(int, host);
    QFETCH(int, outputs);
    const Host kind = Host(host);
    const HostShape s = shape(kind);
    const QByteArray read = hostRecord(kind, outputs);
    const Opened opened = open(kind, read);
    QVERIFY(opened.block);
    QCOMPARE(opened.block->comboBoxRecordChannel->count(), s.channels);
    QCOMPARE(opened.block->comboBoxAlarmOutChannel->count(), outputs);
    const std::optional<QByteArray> sent = save(opened);
    QVERIFY(sent);
    const bool analysis = kind == AnalysisVideo || kind == AnalysisPlate;
    const QByteArray expected = pageWrites(kind, savedWithoutEdits(read, s.area, s.channels, outputs, analysis));
    QCOMPARE(differences(*sent, expected), QList<int>());
}

void TestAlarmLinkage::editChangesItsOwnField_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("from"); // the field's bytes in the area
    QTest::addColumn<int>("to");
    const QList<std::tuple<const char *, Edit, int, int>> edits{
        {"record item 2", RecordItem, 1, 2},         {"alarm out item 1", AlarmOutItem, 388, 389},
        {"snapshot item 3", SnapshotItem, 262, 263}, {"tour item 4", TourItem, 135, 136},
        {"record delay", RecordDelay, 128, 132},     {"alarm out delay", AlarmOutDelay, 648, 652},
        {"interval", Interval, 644, 648},            {"PTZ channel 2", PtzPreset, 660, 668},
        {"show message", ShowMessage, 2345, 2346},   {"send email", SendEmail, 2346, 2347},
        {"phone report", PhoneReport, 2347, 2348},   {"buzzer", Buzzer, 2348, 2349},
        {"FTP", Ftp, 2350, 2351},                    {"write log", WriteLog, 2352, 2353},
        {"Monday's section 1", Period, 1164 + 168, 1164 + 172}};
    for (Host host : {InputLocal, InputIpc, VideoLoss, AnalysisVideo, AnalysisPlate, Blur})
        for (const auto &[name, edit, from, to] : edits) {
            if (edit == Interval && (host == VideoLoss || host == Blur))
                continue; // the interval is the page's there
            QTest::newRow(qPrintable(QString("host %1: %2").arg(host).arg(name)))
                << int(host) << int(edit) << from << to;
        }
}

void TestAlarmLinkage::editChangesItsOwnField()
{
    QFETCH(int, host);
    QFETCH(int, edit);
    QFETCH(int, from);
    QFETCH(int, to);
    const Host kind = Host(host);
    const QByteArray read = hostRecord(kind);
    Opened opened = open(kind, read);
    QVERIFY(opened.block);
    const std::optional<QByteArray> unchanged = save(opened);
    QVERIFY(unchanged);
    opened = open(kind, read);
    QVERIFY(opened.block);
    AlarmLinkageBlock *block = opened.block;
    const auto toggle = [](QComboBox *list, QCheckBox *box, int item) {
        list->setCurrentIndex(item);
        box->setChecked(!box->isChecked());
    };
    // Off, or on where the switch was on or held a value it does not know.
    const auto flip = [](QComboBox *box) { box->setCurrentIndex(box->currentIndex() == 0 ? 1 : 0); };
    switch (Edit(edit)) {
    case RecordItem: toggle(block->comboBoxRecordChannel, block->checkBoxEnableRecord, 1); break;
    case AlarmOutItem: toggle(block->comboBoxAlarmOutChannel, block->checkBoxEnableAlarmOut, 0); break;
    case SnapshotItem: toggle(block->comboBoxSnapshotChannel, block->checkBoxEnableSnapshot, 2); break;
    case TourItem: toggle(block->comboBoxTourChannel, block->checkBoxEnableTour, 3); break;
    case RecordDelay: block->lineEditRecordDelay->setText("250"); break;
    case AlarmOutDelay: block->lineEditAlarmOutDelay->setText("2500"); break;
    case Interval: block->lineEditInterval->setText("77"); break;
    case PtzPreset:
        block->comboBoxPTZActivitionChannel->setCurrentIndex(1);
        block->comboBoxPTZActionOpr->setCurrentIndex(1);
        block->lineEditPTZActivitionParam->clear();
        QTest::keyClicks(block->lineEditPTZActivitionParam, "5");
        QCOMPARE(block->comboBoxPTZActivitionChannel->currentText(), QString("Channel2-Preset-5"));
        break;
    case ShowMessage: flip(block->comboBoxShowMessage); break;
    case SendEmail: flip(block->comboBoxSendEmail); break;
    case PhoneReport: flip(block->comboBoxPhoneReport); break;
    case Buzzer: flip(block->comboBoxBuzzer); break;
    case Ftp: flip(block->comboBoxFTP); break;
    case WriteLog: flip(block->comboBoxWriteLog); break;
    case Period: {
        CAlarmPeriod *dialog = block->periodDialog();
        QCOMPARE(dialog->comboBoxWeek->currentIndex(), 1);
        dialog->timeChecks[0]->setChecked(false);
        dialog->toolButtonOK->click();
        break;
    }
    }
    const std::optional<QByteArray> edited = save(opened);
    QVERIFY(edited);
    const QList<int> changed = differences(*unchanged, *edited);
    QVERIFY(!changed.isEmpty());
    const int area = shape(kind).area;
    for (int at : changed)
        QVERIFY2(at >= area + from && at < area + to, qPrintable(QString("byte %1 of the area").arg(at - area)));
}

void TestAlarmLinkage::delayBounds_data()
{
    QTest::addColumn<bool>("alarmOut"); // else the record delay
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: saved
    const QString outLow = "The time of alarmout delay must be more than the 10!";
    const QString outHigh = "The time of alarmout delay must be less than the 3000!";
    const QString recordLow = "The time of record delay must be more than the 10!";
    const QString recordHigh = "The time of record delay must be less than the 300!";
    QTest::newRow("alarm out 9") << true << "9" << outLow;
    QTest::newRow("alarm out 10") << true << "10" << QString();
    QTest::newRow("alarm out 3000") << true << "3000" << QString();
    QTest::newRow("alarm out 3001") << true << "3001" << outHigh;
    QTest::newRow("alarm out empty") << true << "" << outLow;
    QTest::newRow("record 9") << false << "9" << recordLow;
    QTest::newRow("record 10") << false << "10" << QString();
    QTest::newRow("record 300") << false << "300" << QString();
    QTest::newRow("record 301") << false << "301" << recordHigh;
}

// A refused delay shows its message and sends nothing.
void TestAlarmLinkage::delayBounds()
{
    QFETCH(bool, alarmOut);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    const Opened opened = open(VideoLoss, hostRecord(VideoLoss));
    QVERIFY(opened.block);
    QLineEdit *edit = alarmOut ? opened.block->lineEditAlarmOutDelay : opened.block->lineEditRecordDelay;
    edit->setText(typed);
    const std::optional<QByteArray> sent = save(opened);
    QCOMPARE(sent.has_value(), refusal.isEmpty());
    if (!refusal.isEmpty())
        QCOMPARE(FancyMessageBox::Instance()->text(), refusal);
    else
        QVERIFY(!FancyMessageBox::Instance()->text().startsWith("The time"));
    if (sent)
        QCOMPARE(RecordField::int32At(*sent, 24 + (alarmOut ? 648 : 128)), typed.toInt());
}

void TestAlarmLinkage::hiddenDelaysSave_data()
{
    QTest::addColumn<int>("host");
    for (Host host : {InputLocal, InputIpc, VideoLoss, AnalysisPlate, Blur})
        QTest::newRow(qPrintable(QString("host %1").arg(host))) << int(host);
}

// A device without alarm outputs and without record linkage that reports
// delays of 0 can be saved; the hidden delays go back as read.
void TestAlarmLinkage::hiddenDelaysSave()
{
    QFETCH(int, host);
    const Host kind = Host(host);
    const HostShape s = shape(kind);
    const QByteArray read = hostRecord(kind, 0, false, 0, 0);
    const Opened opened = open(kind, read);
    QVERIFY(opened.block);
    QVERIFY(opened.block->lineEditAlarmOutDelay->isHidden());
    QVERIFY(opened.block->lineEditRecordDelay->isHidden());
    const std::optional<QByteArray> sent = save(opened);
    QVERIFY(sent);
    QVERIFY(!FancyMessageBox::Instance()->text().startsWith("The time"));
    const bool analysis = kind == AnalysisPlate;
    QCOMPARE(differences(*sent, pageWrites(kind, savedWithoutEdits(read, s.area, s.channels, 0, analysis))),
             QList<int>());
    QCOMPARE(RecordField::int32At(*sent, s.area + 648), 0);
    QCOMPARE(RecordField::int32At(*sent, s.area + 128), 0);
}

// Item texts and data of the PTZ list, and what a save makes of them.
void TestAlarmLinkage::ptzItems()
{
    RecordBuilder record(hostRecord(VideoLoss));
    const int table = 24 + 652;
    record.int32(table, 0).int32(table + 4, 0);          // channel 1: none
    record.int32(table + 8, 0).int32(table + 12, 5);     // channel 2: none, value 5 kept
    record.int32(table + 16, 5).int32(table + 20, 9);    // channel 3: a kind outside the list
    record.int32(table + 24, 3).int32(table + 28, 12);   // channel 4: pattern 12
    const Opened opened = open(VideoLoss, record);
    QVERIFY(opened.block);
    QComboBox *channels = opened.block->comboBoxPTZActivitionChannel;
    QComboBox *actions = opened.block->comboBoxPTZActionOpr;
    QLineEdit *value = opened.block->lineEditPTZActivitionParam;
    QCOMPARE(channels->itemText(0), QString("Channel1-None"));
    QCOMPARE(channels->itemText(2), QString("Channel3-None-9"));
    QCOMPARE(channels->itemText(3), QString("Channel4-Pattern-12"));
    QVERIFY(value->isHidden());
    channels->setCurrentIndex(1);
    actions->setCurrentIndex(1);
    QVERIFY(!value->isHidden());
    QCOMPARE(channels->itemText(1), QString("Channel2-Preset-5"));
    QCOMPARE(channels->itemData(1).toInt(), 0x10005);
    actions->setCurrentIndex(0);
    QVERIFY(value->isHidden());
    QCOMPARE(channels->itemText(1), QString("Channel2-None"));
    QCOMPARE(channels->itemData(1).toInt(), 5);
    actions->setCurrentIndex(1);
    value->clear();
    QTest::keyClicks(value, "7");
    QCOMPARE(channels->itemText(1), QString("Channel2-Preset-7"));
    value->selectAll();
    QTest::keyClick(value, Qt::Key_Backspace);
    QCOMPARE(channels->itemText(1), QString("Channel2-Preset-"));
    channels->setCurrentIndex(2);
    QCOMPARE(actions->currentIndex(), -1); // kind 5 has no item
    const std::optional<QByteArray> sent = save(opened);
    QVERIFY(sent);
    QCOMPARE(RecordField::int32At(*sent, table + 8), 1);
    QCOMPARE(RecordField::int32At(*sent, table + 12), 0);
    QCOMPARE(RecordField::int32At(*sent, table + 16), 5);
    QCOMPARE(RecordField::int32At(*sent, table + 20), 9);
    QCOMPARE(RecordField::int32At(*sent, table + 24), 3);
}

void TestAlarmLinkage::checkListItems()
{
    RecordBuilder record(hostRecord(VideoLoss));
    for (int i = 0; i < 128; ++i)
        record.byte(24 + i, 0);
    record.byte(24 + 2, 1);
    const Opened opened = open(VideoLoss, record);
    QVERIFY(opened.block);
    QComboBox *list = opened.block->comboBoxRecordChannel;
    QCheckBox *box = opened.block->checkBoxEnableRecord;
    QCOMPARE(list->itemText(2), QString("Channel3 Enable"));
    QVERIFY(!box->isChecked());
    list->setCurrentIndex(1);
    box->setChecked(true);
    QCOMPARE(list->itemText(1), QString("Channel2 Enable"));
    list->setCurrentIndex(0);
    QVERIFY(!box->isChecked());
    list->setCurrentIndex(2);
    QVERIFY(box->isChecked());
    box->setChecked(false);
    QCOMPARE(list->itemText(2), QString("Channel3"));
    const std::optional<QByteArray> sent = save(opened);
    QVERIFY(sent);
    QCOMPARE(sent->mid(24, 4), QByteArray::fromHex("00010000"));
    QCOMPARE(RecordField::byteAt(*sent, 24 + 2340), quint8(1));
    // The tour list is offered from two channels on, filled and saved anyway.
    RecordBuilder single(hostRecord(VideoLoss));
    single.int32(8, 1).int32(12, 0);
    const Opened one = open(VideoLoss, single);
    QVERIFY(one.block);
    QVERIFY(one.block->comboBoxTourChannel->isHidden());
    QCOMPARE(one.block->comboBoxTourChannel->count(), 1);
}

// Counts past the arrays list 128 channels (64 PTZ entries) and never write
// past the area; negative counts list nothing.
void TestAlarmLinkage::countsAreClampedToTheArrays()
{
    RecordBuilder record(hostRecord(VideoLoss));
    record.int32(8, 0x7fffffff).int32(12, 0x7fffffff).int32(16, 1000);
    Opened opened = open(VideoLoss, record);
    QVERIFY(opened.block);
    QCOMPARE(opened.block->comboBoxRecordChannel->count(), 128);
    QCOMPARE(opened.block->comboBoxAlarmOutChannel->count(), 128);
    QCOMPARE(opened.block->comboBoxPTZActivitionChannel->count(), 64);
    std::optional<QByteArray> sent = save(opened);
    QVERIFY(sent);
    QCOMPARE(sent->mid(24 + 2353), QByteArray(record).mid(24 + 2353));
    record.int32(8, -5).int32(12, 2).int32(16, -1);
    opened = open(VideoLoss, record);
    QVERIFY(opened.block);
    QCOMPARE(opened.block->comboBoxRecordChannel->count(), 0);
    QCOMPARE(opened.block->comboBoxAlarmOutChannel->count(), 0);
}

// The blur page's own two fields: shown as read, written at 24 and 28 (an
// empty field as 0); the level takes 1 to 6 only.
void TestAlarmLinkage::blurLevelAndCheckFrequency()
{
    RecordBuilder record(hostRecord(Blur));
    record.int32(CBlurCheckAlarmConfig::kLevel, 4).int32(CBlurCheckAlarmConfig::kCheckFrequency, 250);
    const Opened opened = open(Blur, record);
    QVERIFY(opened.block);
    auto *page = static_cast<CBlurCheckAlarmConfig *>(opened.page);
    QCOMPARE(page->lineEditLevel->text(), QString("4"));
    QCOMPARE(page->lineEditCheckFrequency->text(), QString("250"));
    QVERIFY(page->toolButtonApply->isHidden());
    page->lineEditLevel->selectAll();
    QTest::keyClicks(page->lineEditLevel, "7"); // refused
    QCOMPARE(page->lineEditLevel->text(), QString("4"));
    QTest::keyClicks(page->lineEditLevel, "6");
    QCOMPARE(page->lineEditLevel->text(), QString("6"));
    page->lineEditCheckFrequency->clear();
    const std::optional<QByteArray> sent = save(opened);
    QVERIFY(sent);
    QCOMPARE(RecordField::int32At(*sent, CBlurCheckAlarmConfig::kLevel), 6);
    QCOMPARE(RecordField::int32At(*sent, CBlurCheckAlarmConfig::kCheckFrequency), 0);
    // Unticked, the blur fields follow the linkage rows.
    opened.block->checkBoxEnable->setChecked(false);
    QVERIFY(!page->lineEditLevel->isEnabled());
    QVERIFY(opened.block->checkBoxEnable->isEnabled());
}

QTEST_MAIN(TestAlarmLinkage)
#include "TestAlarmLinkage.moc"
