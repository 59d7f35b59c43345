#include "AlarmLinkageBlock.h"
#include "AlarmTestRecords.h"
#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "WhenShown.h"
#include "encode/CRegionalCoverageWidget.h"
#include "intelligent/CDomeCameraPresetPoint.h"
#include "intelligent/CRegulationDomeCamera.h"
#include "intelligent/CRegulationGoods.h"
#include "intelligent/CRegulationPainting.h"
#include "intelligent/CRegulationdiagnosis.h"
#include "intelligent/CVideoAnalyseConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace AlarmTestRecords;
namespace VR = VideoAnalyseRecord;

namespace {

constexpr long kDevice = 11;
constexpr int kAnalyseFunction = 24;
constexpr int kChannels = 8;
// The camera abilities that show the function, and the dome algorithm.
const QList<int> kShowsFunction{29};

// Byte ranges [first, last] of a record.
using Ranges = QList<QPair<int, int>>;

// Every byte non-zero, a head with every row, 8 channels and 2 alarm
// outputs, delays in range; the channels in `offered` offer the algorithms
// in `algorithms` (values 0..2), and the stored algorithm.
QByteArray analyseRecord(const QList<int> &algorithms, int stored, const QList<int> &offered = {0, 5})
{
    RecordBuilder record = nonZero(VR::kSize);
    for (int flag = 0; flag <= 4; ++flag)
        record.byte(flag, 1);
    record.int32(VR::kChannelsA, kChannels).int32(VR::kChannelsB, 0).int32(VR::kAlarmOutputs, 2);
    const int abilities[] = {VR::kPerimeterAbility, VR::kGoodsAbility, VR::kDiagnosisAbility};
    for (int algorithm = 0; algorithm < 3; ++algorithm)
        for (int channel = 0; channel < VR::kAbilityChannels; ++channel)
            record.byte(abilities[algorithm] + channel,
                        algorithms.contains(algorithm) && offered.contains(channel) ? 1 : 0);
    record.int32(VR::kGoodsAbility + VR::kAbilityLevel, 4);
    record.byte(VR::kEnable, 1).int32(VR::kAlgorithm, stored);
    linkageArea(record, VR::kLinkage);
    return record;
}

QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

bool inRanges(int offset, const Ranges &ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const QPair<int, int> &range) { return offset >= range.first && offset <= range.second; });
}

QByteArray filled(int size, char value)
{
    return QByteArray(size, value);
}

} // namespace

// The video analysis page and its diagnosis and dome dialogs over fixture
// records: the algorithm list by value, the ranges each dialog's accept
// writes, the dome's cruise points, PTZ order and shelter areas.
class TestVideoAnalysePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void algorithmsBySavedValue_data();
    void algorithmsBySavedValue();
    void domeHidesTheLinkage();
    void headBytesShowTheirRows_data();
    void headBytesShowTheirRows();
    void rowsFromTheTopButtonsAtTheBottom();
    void acceptWritesOnlyItsRanges_data();
    void acceptWritesOnlyItsRanges();
    void diagnosisTakesLevelAndSceneChange();
    void domeCruisePoints_data();
    void domeCruisePoints();
    void domeOrderGoesToTheBoundChannel();
    void shelterAreaConversion_data();
    void shelterAreaConversion();

private:
    CVideoAnalyseConfig *openPage(int channel, const QByteArray &record, const QList<int> &abilities);
    QByteArray saveAndTake(CVideoAnalyseConfig *page);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
};

void TestVideoAnalysePages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport, QSize(1200, 900)));
}

void TestVideoAnalysePages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

void TestVideoAnalysePages::init()
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onReturnMainPanel();
    QTRY_VERIFY_WITH_TIMEOUT(g_configDeviceContext.deviceId == 0 || container->panel()->isEnabled(), 30000);
    m_transport.saves.clear();
    m_transport.ptzOrders.clear();
    FancyMessageBox::Instance()->setText(QString());
}

CVideoAnalyseConfig *TestVideoAnalysePages::openPage(int channel, const QByteArray &record,
                                                     const QList<int> &abilities)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.analogChannels = std::max(kChannels, channel + 1);
    device.alarmOutputs = 2;
    device.abilities = abilities;
    if (!ConfigPageHarness::bind(m_transport, device, channel))
        return nullptr;
    m_transport.setRecord(kDevice, channel, CVideoAnalyseConfig::kCommand, record);
    return ConfigPageHarness::open<CVideoAnalyseConfig>(kAnalyseFunction);
}

QByteArray TestVideoAnalysePages::saveAndTake(CVideoAnalyseConfig *page)
{
    m_transport.saves.clear();
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    return m_transport.saves.isEmpty() ? QByteArray() : m_transport.saves.last().bytes;
}

// The list holds only what the channel offers, so a position is not a
// value: a device's stored algorithm must come back as the same algorithm.
void TestVideoAnalysePages::algorithmsBySavedValue_data()
{
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen"); // empty: saved as shown
    QTest::addColumn<int>("saved");
    const QString pea = "Surrounding the alert", osc = "Items care", avd = "Video diagnostic", bct = "Dome Camera";
    QTest::newRow("all four, dome") << QList<int>{0, 1, 2} << true << 4 << QStringList{pea, osc, avd, bct} << bct
                                    << "" << 4;
    QTest::newRow("a stored 3 is the dome") << QList<int>{0, 1, 2} << true << 3 << QStringList{pea, osc, avd, bct}
                                            << bct << "" << 4;
    QTest::newRow("dome without diagnosis") << QList<int>{0, 1} << true << 4 << QStringList{pea, osc, bct} << bct
                                            << "" << 4;
    QTest::newRow("diagnosis without perimeter") << QList<int>{1, 2} << false << 2 << QStringList{osc, avd} << avd
                                                 << "" << 2;
    QTest::newRow("goods chosen without perimeter") << QList<int>{1, 2} << false << 2 << QStringList{osc, avd}
                                                    << avd << osc << 1;
    QTest::newRow("dome chosen, only dome") << QList<int>{} << true << 0 << QStringList{bct} << "" << bct << 4;
    QTest::newRow("nothing offered keeps the stored") << QList<int>{} << false << 1 << QStringList{} << "" << ""
                                                      << 1;
}

void TestVideoAnalysePages::algorithmsBySavedValue()
{
    QFETCH(QList<int>, offered);
    QFETCH(bool, dome);
    QFETCH(int, stored);
    QFETCH(QStringList, items);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(int, saved);
    QList<int> abilities = kShowsFunction;
    if (dome)
        abilities << VR::kDomeAbility;
    CVideoAnalyseConfig *page = openPage(5, analyseRecord(offered, stored), abilities);
    QVERIFY(page);
    QCOMPARE(itemTexts(page->comboBoxArithmetic), items);
    QCOMPARE(page->comboBoxArithmetic->currentText(), shown);
    if (!chosen.isEmpty())
        page->comboBoxArithmetic->setCurrentIndex(page->comboBoxArithmetic->findText(chosen));
    const QByteArray sent = saveAndTake(page);
    QVERIFY(!sent.isEmpty());
    QCOMPARE(RecordField::int32At(sent, VR::kAlgorithm), saved);
}

// The dome tracks on its own: its linkage rows are off and "Show traces"
// gone; the diagnosis shows neither display box; the others both.
void TestVideoAnalysePages::domeHidesTheLinkage()
{
    CVideoAnalyseConfig *page = openPage(5, analyseRecord({0, 1, 2}, 4), {29, VR::kDomeAbility});
    QVERIFY(page);
    AlarmLinkageBlock *linkage = page->linkage();
    QVERIFY(page->checkBoxEnableShowTraces->isHidden());
    QVERIFY(page->checkBoxEnableRegulation->isVisible());
    QVERIFY(!linkage->comboBoxRecordChannel->isEnabled());
    QVERIFY(!linkage->lineEditInterval->isEnabled());
    QVERIFY(page->checkBoxEnable->isEnabled() && page->toolButtonRegulationSetting->isEnabled());
    page->comboBoxArithmetic->setCurrentIndex(page->comboBoxArithmetic->findText("Video diagnostic"));
    QVERIFY(page->checkBoxEnableShowTraces->isHidden() && page->checkBoxEnableRegulation->isHidden());
    QVERIFY(linkage->comboBoxRecordChannel->isEnabled());
    page->comboBoxArithmetic->setCurrentIndex(page->comboBoxArithmetic->findText("Items care"));
    QVERIFY(page->checkBoxEnableShowTraces->isVisible() && page->checkBoxEnableRegulation->isVisible());
    // "Show traces" with goods care goes to the goods rule only.
    const QByteArray before(page->buffer(), page->length());
    page->checkBoxEnableShowTraces->setChecked(true);
    const QByteArray sent = saveAndTake(page);
    QCOMPARE(RecordField::int32At(sent, VR::kGoodsRule + VR::kShowTraces), 1);
    QCOMPARE(RecordField::int32At(sent, VR::kPerimeterRule + VR::kShowTraces),
             RecordField::int32At(before, VR::kPerimeterRule + VR::kShowTraces));
}

// Each of the record's first five bytes offers one row of the page, and
// only that one; the record row is always offered.
void TestVideoAnalysePages::headBytesShowTheirRows_data()
{
    QTest::addColumn<int>("byte"); // -1: none set
    QTest::addColumn<QString>("row");
    QTest::newRow("none") << -1 << "";
    QTest::newRow("byte 0") << 0 << "Phone Report";
    QTest::newRow("byte 1") << 1 << "Snapshot";
    QTest::newRow("byte 2") << 2 << "FTP";
    QTest::newRow("byte 3") << 3 << "PTZ";
    QTest::newRow("byte 4") << 4 << "Write Log";
}

void TestVideoAnalysePages::headBytesShowTheirRows()
{
    QFETCH(int, byte);
    QFETCH(QString, row);
    QByteArray record = analyseRecord({0}, 0);
    for (int head = 0; head <= 4; ++head)
        RecordField::setByteAt(record, head, head == byte ? 1 : 0);
    CVideoAnalyseConfig *page = openPage(0, record, kShowsFunction);
    QVERIFY(page);
    AlarmLinkageBlock *linkage = page->linkage();
    const QList<QPair<QString, QList<QWidget *>>> rows{
        {"Phone Report", {linkage->labelPMS, linkage->comboBoxPhoneReport}},
        {"Snapshot", {linkage->labelSnapshot, linkage->comboBoxSnapshotChannel, linkage->checkBoxEnableSnapshot}},
        {"FTP", {linkage->labelFTP, linkage->comboBoxFTP}},
        {"PTZ", {linkage->labelPTZLink, linkage->comboBoxPTZActivitionChannel, linkage->comboBoxPTZActionOpr}},
        {"Write Log", {linkage->labelWriteLog, linkage->comboBoxWriteLog}}};
    for (const auto &[name, widgets] : rows)
        for (QWidget *widget : widgets)
            QVERIFY2(widget->isVisible() == (name == row), qPrintable(name + ": " + widget->objectName()));
    QVERIFY(linkage->labelRecord->isVisible() && linkage->comboBoxRecordChannel->isVisible());
}

// The page fills the container's page area like the others: its rows
// from the top, its buttons at the bottom, not floating half way down.
void TestVideoAnalysePages::rowsFromTheTopButtonsAtTheBottom()
{
    CVideoAnalyseConfig *page = openPage(0, analyseRecord({0}, 0), kShowsFunction);
    QVERIFY(page);
    const int margin = page->layout()->contentsMargins().bottom();
    QTRY_COMPARE_WITH_TIMEOUT(page->height(), page->parentWidget()->height(), 30000);
    QCOMPARE(page->toolButtonApply->geometry().bottom(), page->height() - 1 - margin);
    QCOMPARE(page->checkBoxEnable->geometry().top(), page->layout()->contentsMargins().top());
}

// Each dialog's accept copies its edited fields back and nothing else:
// whatever the dialog's copy holds elsewhere, the record keeps its bytes.
void TestVideoAnalysePages::acceptWritesOnlyItsRanges_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("flags"); // perimeter: which of +12/+84; goods: the enabled item
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<int>("channel");
    const int pea = VR::kPerimeterRule, osc = VR::kGoodsRule;
    QTest::newRow("dome, channel 5") << "dome" << 0 << Ranges{{5856, 6175}, {6860, 6983}} << 5;
    // The record holds 64 shelter blocks: channel 64's would lie past its end.
    QTest::newRow("dome, channel 64") << "dome" << 0 << Ranges{{5856, 6175}} << 64;
    QTest::newRow("diagnosis") << "diagnosis" << 0 << Ranges{{5772, 5775}, {5800, 5803}} << 5;
    QTest::newRow("perimeter cordon") << "perimeter" << 84
                                    << Ranges{{pea + 12, pea + 15}, {pea + 84, pea + 87}, {pea + 88, pea + 267}} << 5;
    QTest::newRow("perimeter area") << "perimeter" << 12
                                      << Ranges{{pea + 12, pea + 15}, {pea + 84, pea + 87}, {pea + 16, pea + 83}} << 5;
    QTest::newRow("goods, second item") << "goods" << 1
                                        << Ranges{{osc + 12, osc + 15}, {osc + 756, osc + 759},
                                                  {osc + 1500, osc + 1503}, {osc + 760, osc + 1499}} << 5;
    QTest::newRow("goods, first item") << "goods" << 0
                                       << Ranges{{osc + 12, osc + 15}, {osc + 756, osc + 759},
                                                 {osc + 1500, osc + 1503}, {osc + 16, osc + 755}} << 5;
}

void TestVideoAnalysePages::acceptWritesOnlyItsRanges()
{
    QFETCH(QString, dialog);
    QFETCH(int, flags);
    QFETCH(Ranges, ranges);
    QFETCH(int, channel);
    CVideoAnalyseConfig *page = openPage(channel, analyseRecord({0, 1, 2}, 0), {29, VR::kDomeAbility});
    QVERIFY(page);
    QCOMPARE(page->boundChannel(), channel);
    const QByteArray before(page->buffer(), page->length());
    // The dialog's copy differs from the record in every byte.
    const char *copy = nullptr;
    int copyAt = 0;
    int copySize = 0;
    if (dialog == "dome") {
        const QByteArray rule = filled(DomeRule::kSize, char(0xA5));
        const QByteArray shelter = filled(PresetShelter::kSize, char(0x5A));
        page->bctDialog()->setRuleInfo(rule.constData(), channel, shelter.constData());
        emit page->bctDialog()->getStrRuleBCT();
        // The shelter block lands in the channel's place.
        if (channel < VR::kShelterChannels)
            QCOMPARE(QByteArray(page->buffer() + VR::shelterOffset(channel), PresetShelter::kSize), shelter);
        copy = page->bctDialog()->ruleRecord();
        copyAt = VR::kDomeRule;
        copySize = DomeRule::kSize;
    } else if (dialog == "diagnosis") {
        const QByteArray rule = filled(DiagnosisRule::kSize, char(0x33));
        page->avdDialog()->setRuleAVD(rule.constData(), false);
        emit page->avdDialog()->getStrRuleAVD();
        copy = page->avdDialog()->ruleRecord();
        copyAt = VR::kDiagnosisRule;
        copySize = DiagnosisRule::kSize;
    } else if (dialog == "perimeter") {
        QByteArray rule = filled(VR::kPerimeterRuleBytes, char(0x44));
        RecordField::setInt32At(rule, 12, flags == 12 ? 1 : 0);
        RecordField::setInt32At(rule, 84, flags == 84 ? 1 : 0);
        page->peaDialog()->setRuleData(rule.constData());
        emit page->peaDialog()->getStrRulePea();
        copy = page->peaDialog()->ruleRecord();
        copyAt = VR::kPerimeterRule;
        copySize = VR::kPerimeterRuleBytes;
    } else {
        QByteArray rule = filled(VR::kGoodsRuleBytes, char(0x55));
        const int itemFlags[] = {12, 756, 1500};
        for (int i = 0; i < 3; ++i)
            RecordField::setInt32At(rule, itemFlags[i], i == flags ? 1 : 0);
        page->oscDialog()->setRuleData(rule.constData(), 4);
        emit page->oscDialog()->getStrPuleOSC();
        copy = page->oscDialog()->ruleRecord();
        copyAt = VR::kGoodsRule;
        copySize = VR::kGoodsRuleBytes;
    }
    QVERIFY(copy);
    const QByteArray after(page->buffer(), page->length());
    for (int i = 0; i < after.size(); ++i) {
        if (!inRanges(i, ranges)) {
            QVERIFY2(after[i] == before[i], qPrintable(QStringLiteral("byte %1 changed").arg(i)));
        } else if (i >= copyAt && i < copyAt + copySize) {
            QVERIFY2(after[i] == copy[i - copyAt], qPrintable(QStringLiteral("byte %1 not copied").arg(i)));
        }
    }
}

// The page takes the level and the scene change of an accepted rule: "mid"
// with scene change stores level 4 and flag 1; hidden checks stay as read.
void TestVideoAnalysePages::diagnosisTakesLevelAndSceneChange()
{
    CVideoAnalyseConfig *page = openPage(5, analyseRecord({2}, 2), {29});
    QVERIFY(page);
    QCOMPARE(page->comboBoxArithmetic->currentText(), QString("Video diagnostic"));
    const QByteArray before(page->buffer(), page->length());
    WhenShown::run<CRegulationdiagnosis>([](CRegulationdiagnosis *dialog) {
        dialog->comboBoxSensitivity->setCurrentIndex(1);
        dialog->checkBoxScene->setChecked(true);
        QTest::mouseClick(dialog->pushButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(page->toolButtonRegulationSetting, Qt::LeftButton);
    QVERIFY(page->avdDialog()->checkBoxSharpness->isHidden());
    const QByteArray sent = saveAndTake(page);
    QCOMPARE(RecordField::int32At(sent, VR::kDiagnosisRule + DiagnosisRule::kLevel), 4);
    QCOMPARE(RecordField::int32At(sent, VR::kDiagnosisRule + DiagnosisRule::kSceneChange), 1);
    QCOMPARE(sent.mid(VR::kDiagnosisRule + 4, 24), before.mid(VR::kDiagnosisRule + 4, 24));
}

// Cruise points of the shown line: added at the first free place, bounded
// at 20 and 5..120 minutes; a deleted point closes the gap.
void TestVideoAnalysePages::domeCruisePoints_data()
{
    QTest::addColumn<QList<int>>("presets"); // points of line 2 before
    QTest::addColumn<QString>("action");     // "add <minutes>", "delete <row>", "preset <number>", joined by ";"
    QTest::addColumn<QList<int>>("after");   // preset numbers of the line's 20 points
    QTest::addColumn<bool>("toast");
    const auto line = [](QList<int> used) {
        while (used.size() < 20)
            used << 0;
        return used;
    };
    // The preset combo shows point 0's preset, and an add takes the combo's.
    QTest::newRow("add 5 minutes") << QList<int>{3} << "add 5" << line({3, 3}) << false;
    QTest::newRow("4 minutes refused") << QList<int>{3} << "add 4" << line({3}) << true;
    QTest::newRow("121 minutes refused") << QList<int>{3} << "add 121" << line({3}) << true;
    QTest::newRow("text refused") << QList<int>{3} << "add x" << line({3}) << true;
    QTest::newRow("120 minutes on a full line") << line(QList<int>(20, 9)) << "add 120" << line(QList<int>(20, 9))
                                                << false;
    QTest::newRow("delete the second of three") << QList<int>{3, 4, 6} << "delete 1" << line({3, 6}) << false;
    QTest::newRow("delete the last of twenty") << line(QList<int>(20, 9)) << "delete 19"
                                               << line(QList<int>(19, 9)) << false;
    // On an empty line the preset combo makes no point (it would have no
    // dwell time); it chooses the preset of the next add.
    QTest::newRow("preset on an empty line") << QList<int>{} << "preset 7" << line({}) << false;
    QTest::newRow("preset on an empty line, then add") << QList<int>{} << "preset 7;add 10" << line({7}) << false;
    // The combo chooses the next point only: the line's points stay as they are.
    QTest::newRow("preset picked over a line") << QList<int>{3, 4} << "preset 7" << line({3, 4}) << false;
    QTest::newRow("preset picked, then add") << QList<int>{3} << "preset 7;add 10" << line({3, 7}) << false;
    QTest::newRow("a line built point by point") << QList<int>{} << "preset 3;add 5;preset 4;add 5;preset 5;add 5"
                                                 << line({3, 4, 5}) << false;
}

void TestVideoAnalysePages::domeCruisePoints()
{
    QFETCH(QList<int>, presets);
    QFETCH(QString, action);
    QFETCH(QList<int>, after);
    QFETCH(bool, toast);
    CRegulationDomeCamera dialog(nullptr);
    QByteArray rule(DomeRule::kSize, '\0');
    RecordField::setInt32At(rule, DomeRule::kType, 1);
    RecordField::setInt32At(rule, DomeRule::kCruiseLine, 2);
    for (int k = 0; k < presets.size(); ++k) {
        rule[DomeRule::pointOffset(2, k)] = char(presets[k]);
        rule[DomeRule::pointOffset(2, k) + 1] = char(10);
    }
    dialog.setRuleInfo(rule.constData(), 0, QByteArray(PresetShelter::kSize, '\0').constData());
    QVERIFY(dialog.tableView->isVisibleTo(&dialog) && !dialog.pushButton->isVisibleTo(&dialog));
    QCOMPARE(dialog.cruiseModel()->rowCount(), int(presets.size()));
    for (const QString &step : action.split(';')) {
        const QStringList words = step.split(' ');
        if (words[0] == "add") {
            dialog.lineEditTime->setText(words[1]);
            QTest::mouseClick(dialog.pushButtonAdd, Qt::LeftButton);
        } else if (words[0] == "preset") {
            dialog.comboBoxPreset->setCurrentIndex(words[1].toInt() - 1);
        } else {
            dialog.tableView->selectRow(words[1].toInt());
            QTest::mouseClick(dialog.pushButtonDelete, Qt::LeftButton);
        }
    }
    QCOMPARE(FancyMessageBox::Instance()->text().isEmpty(), !toast);
    FancyMessageBox::Instance()->setText(QString());
    QList<int> points;
    for (int k = 0; k < 20; ++k)
        points << int(dialog.ruleRecord()[DomeRule::pointOffset(2, k)]);
    QCOMPARE(points, after);
    // Every point has a dwell time Add would allow.
    for (int k = 0; k < 20; ++k)
        if (after[k] != 0)
            QVERIFY(dialog.ruleRecord()[DomeRule::pointOffset(2, k) + 1] >= 5);
    // The table lists the used points numbered by place.
    QCOMPARE(dialog.cruiseModel()->rowCount(), int(std::count_if(after.begin(), after.end(), [](int p) { return p; })));
    // The other lines are untouched.
    QCOMPARE(QByteArray(dialog.ruleRecord() + DomeRule::pointOffset(0, 0), 80), rule.mid(DomeRule::pointOffset(0, 0), 80));
}

// "Regional Block" orders the dome to the keep-watch preset: command 19,
// the preset, the bound channel, the speed, picture kind 4. The container
// sends it to the bound device and channel and asks for the picture, which
// reaches the shelter dialog.
void TestVideoAnalysePages::domeOrderGoesToTheBoundChannel()
{
    CVideoAnalyseConfig *page = openPage(5, analyseRecord({0}, 4), {29, VR::kDomeAbility});
    QVERIFY(page);
    CRegulationDomeCamera *dome = page->bctDialog();
    QSignalSpy orders(page, &CVideoAnalyseConfig::ptzControllOrder);
    QSignalSpy pictures(dome->presetPointDialog(), &CDomeCameraPresetPoint::updateCapturePic);
    WhenShown::run<CRegulationDomeCamera>([](CRegulationDomeCamera *dialog) {
        dialog->comboBoxType->setCurrentIndex(0);
        dialog->comboBoxKeepWatch->setCurrentIndex(6);
        dialog->comboBoxTrackSpeed->setCurrentIndex(2);
        WhenShown::run<CDomeCameraPresetPoint>([](CDomeCameraPresetPoint *child) {
            emit DeviceConfigHarness::container()->updateRuleCapturePic(QString(), 3); // not the dome's
            QTest::mouseClick(child->pushButtonCancel, Qt::LeftButton);
        });
        QTest::mouseClick(dialog->pushButton, Qt::LeftButton);
        QTest::mouseClick(dialog->pushButtonOk, Qt::LeftButton);
    });
    QTest::mouseClick(page->toolButtonRegulationSetting, Qt::LeftButton);
    QCOMPARE(orders.size(), 1);
    QCOMPARE(orders.first(), (QList<QVariant>{19, 7, 5, 3, 4}));
    QCOMPARE(m_transport.ptzOrders.size(), 1);
    const FixtureConfigTransport::PtzOrder sent = m_transport.ptzOrders.first();
    QCOMPARE(sent.device, kDevice);
    QCOMPARE(sent.channel, 5);
    QCOMPARE(sent.command, 19);
    QCOMPARE(sent.value, 7);
    QCOMPARE(sent.speed, 3);
    QVERIFY(pictures.isEmpty());
    // The capture that follows is the dome's picture.
    emit m_transport.capturePictureByDeviceConfig(kDevice, 5, 0, QStringLiteral("/tmp/none.jpg"));
    QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), 1, 30000);
    QCOMPARE(RecordField::int32At(QByteArray(page->buffer(), page->length()), VR::kDomeRule + DomeRule::kKeepWatchPreset),
             7);
}

// Area values are 1/8192 of the 500 x 350 picture, truncated both ways.
void TestVideoAnalysePages::shelterAreaConversion_data()
{
    QTest::addColumn<QList<int>>("stored"); // x, y, width, height
    QTest::addColumn<QRect>("placed");      // relative to the picture
    QTest::newRow("right half") << QList<int>{4096, 0, 2048, 8192} << QRect(250, 0, 125, 350);
    QTest::newRow("new area read back") << QList<int>{0, 0, 983, 1872} << QRect(0, 0, 59, 79);
}

void TestVideoAnalysePages::shelterAreaConversion()
{
    QFETCH(QList<int>, stored);
    QFETCH(QRect, placed);
    CDomeCameraPresetPoint dialog(nullptr);
    QByteArray block(PresetShelter::kSize, '\0');
    RecordField::setInt32At(block, PresetShelter::kEnable, PresetShelter::kOn);
    RecordField::setInt32At(block, PresetShelter::kAreaStates, 1);
    for (int i = 0; i < 4; ++i)
        RecordField::setInt32At(block, PresetShelter::kAreas + 4 * i, stored[i]);
    dialog.setPresetInfo(block.constData());
    const QRect picture = dialog.pictureRect();
    QCOMPARE(picture.size(), QSize(500, 350));
    QVERIFY(dialog.areaWidget(0) && !dialog.areaWidget(0)->isHidden());
    QCOMPARE(dialog.areaWidget(0)->geometry(), placed.translated(picture.topLeft()));
    QVERIFY(dialog.areaWidget(1)->isHidden());
    // A new area: 60 x 80 at the corner, saved as 983 x 1872.
    QTest::mouseClick(dialog.toolButtonAddReginMask, Qt::LeftButton);
    QCOMPARE(dialog.areaWidget(1)->geometry(), QRect(picture.topLeft(), QSize(60, 80)));
    dialog.areaWidget(0)->hide(); // its close button
    QTest::mouseClick(dialog.pushButtonOK, Qt::LeftButton);
    const char *saved = dialog.presetBlock();
    const auto word = [&](int offset) { return RecordField::int32At(saved, PresetShelter::kSize, offset); };
    QCOMPARE(word(PresetShelter::kEnable), 1);
    QCOMPARE(word(PresetShelter::kAreaStates), 2);
    QCOMPARE(word(PresetShelter::kAreas), 0);
    QCOMPARE(word(PresetShelter::kAreas + 8), 0);
    QCOMPARE(word(PresetShelter::kAreaStates + 4), 1);
    QCOMPARE((QList<int>{word(44), word(48), word(52), word(56)}), (QList<int>{0, 0, 983, 1872}));
    // Enable off keeps the areas for the next time.
    dialog.checkBoxEnable->setChecked(false);
    QTest::mouseClick(dialog.pushButtonOK, Qt::LeftButton);
    QCOMPARE(word(PresetShelter::kEnable), 2);
    QCOMPARE(word(PresetShelter::kAreaStates + 4), 1);
    QCOMPARE(word(52), 983);
    // The next channel's block, on without areas: none of this one's stays
    // to be saved there, picture or not.
    dialog.checkBoxEnable->setChecked(true);
    QVERIFY(!dialog.areaWidget(1)->isHidden());
    QByteArray other(PresetShelter::kSize, '\0');
    RecordField::setInt32At(other, PresetShelter::kEnable, PresetShelter::kOn);
    dialog.setPresetInfo(other.constData());
    for (int i = 0; i < CDomeCameraPresetPoint::kAreaCount; ++i)
        QVERIFY(dialog.areaWidget(i)->isHidden());
}

QTEST_MAIN(TestVideoAnalysePages)
#include "TestVideoAnalysePages.moc"
