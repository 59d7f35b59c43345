#include "CVideoAnalyseConfig.h"

#include "AlarmLinkageBlock.h"
#include "AnalyseRuleBlocks.h"
#include "CAlarmPeriod.h"
#include "CRegulationDomeCamera.h"
#include "CRegulationGoods.h"
#include "CRegulationPainting.h"
#include "CRegulationdiagnosis.h"
#include "ConfigDeviceContext.h"
#include "RecordField.h"
#include "SetwrightRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <cstring>

namespace VR = VideoAnalyseRecord;

namespace {

constexpr int kChecked = 2;
constexpr int kAlgorithmListWidth = 130;
// In the perimeter rule: the alert area and the cordon, each with its flag.
constexpr int kAreaFlag = offsetof(PerimeterRule, areaEnabled);
constexpr int kArea = offsetof(PerimeterRule, area);
constexpr int kAreaBytes = sizeof(PerimeterAreaBlock);
constexpr int kCordonFlag = offsetof(PerimeterRule, cordonEnabled);
constexpr int kCordon = offsetof(PerimeterRule, cordon);
constexpr int kCordonBytes = sizeof(PerimeterCordonBlock);
// In the goods-care rule: three kinds (goods stranded, moved or stolen,
// illegal parking), each an enable word and its item.
constexpr int goodsKindFlag(int kind)
{
    return int(offsetof(GoodsCareRule, kinds) + kind * sizeof(GoodsCareKind));
}
constexpr int kGoodsItemBytes = sizeof(GoodsCareItem);
// In the diagnosis rule: what the page takes back.
constexpr int kDiagnosisTaken[] = {DiagnosisRule::kLevel, DiagnosisRule::kSceneChange};

} // namespace

CVideoAnalyseConfig::CVideoAnalyseConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVideoAnalyseConfig"));
    setWindowTitle(QStringLiteral("CVideoAnalyseConfig"));
    // No height limit: the page fills the container like every other page,
    // its rows from the top and its buttons at the bottom.
    resize(871, 554);
    createWidgets();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createDialogs();
    createLayout();
    connectSignals();
}

void CVideoAnalyseConfig::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    label = namedChild<QLabel>("label", tr("Arithmetic"));
    comboBoxArithmetic = new QComboBox(this);
    comboBoxArithmetic->setObjectName(QStringLiteral("comboBoxArithmetic"));
    comboBoxArithmetic->setMinimumWidth(kAlgorithmListWidth);
    label_3 = namedChild<QLabel>("label_3", tr("Regulation"));
    toolButtonRegulationSetting = new QToolButton(this);
    toolButtonRegulationSetting->setObjectName(QStringLiteral("NormalControlButton")); // the skin's framed button
    toolButtonRegulationSetting->setText(tr("Setting"));
    toolButtonRegulationSetting->setFixedSize(80, 25);
    toolButtonRegulationSetting->setEnabled(false);
    checkBoxEnableShowTraces = namedChild<QCheckBox>("checkBoxEnableShowTraces", tr("Show traces"));
    checkBoxEnableRegulation = namedChild<QCheckBox>("checkBoxEnableRegulation", tr("DisplayRegulation"));
    AlarmLinkageBlock::Options options;
    options.form = AlarmLinkageBlock::Form::Analysis;
    options.context = "CVideoAnalyseConfig";
    options.areaOffset = VR::kLinkage;
    options.head.phoneReport = VR::kPhoneReportSupported;
    options.head.record = -1; // the record row is always offered
    options.head.snapshot = VR::kSnapshotSupported;
    options.head.ftp = VR::kFtpSupported;
    options.head.ptz = VR::kPtzSupported;
    options.head.writeLog = VR::kWriteLogSupported;
    options.head.channelsA = VR::kChannelsA;
    options.head.channelsB = VR::kChannelsB;
    options.head.alarmOutputs = VR::kAlarmOutputs;
    options.head.enable = -1; // the page's own Enable box
    options.alarmOutTooLow = QT_TRANSLATE_NOOP("CVideoAnalyseConfig",
                                               "The time of intelligentAnalyse delay must be more than the 10!");
    options.alarmOutTooHigh = QT_TRANSLATE_NOOP("CVideoAnalyseConfig",
                                                "The time of intelligentAnalyse delay must be less than the 3000!");
    m_linkage = new AlarmLinkageBlock(this, options);
    m_linkage->label->setObjectName(QStringLiteral("label_2"));
}

void CVideoAnalyseConfig::createDialogs()
{
    m_peaDialog = new CRegulationPainting(this);
    m_oscDialog = new CRegulationGoods(this);
    m_avdDialog = new CRegulationdiagnosis(this);
    m_bctDialog = new CRegulationDomeCamera(this);
    // The page's enable rules leave its dialogs as they are.
    for (QWidget *dialog : QList<QWidget *>{m_peaDialog, m_oscDialog, m_avdDialog, m_bctDialog,
                                            m_linkage->periodDialog()}) {
        dialog->hide();
        excludeFromControlsEnabled(dialog);
    }
}

void CVideoAnalyseConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->addWidget(checkBoxEnable, 0, 0);
    grid->addWidget(label, 1, 0);
    grid->addWidget(comboBoxArithmetic, 1, 1, 1, 2);
    grid->addWidget(m_linkage->label, 2, 0);
    grid->addWidget(m_linkage->toolButtoPeriodSetting, 2, 1);
    grid->addWidget(label_3, 2, 4);
    grid->addWidget(toolButtonRegulationSetting, 2, 5);
    grid->addWidget(checkBoxEnableShowTraces, 2, 6);
    grid->addWidget(checkBoxEnableRegulation, 2, 7);
    grid->addWidget(m_linkage->labelInterval, 3, 0);
    grid->addWidget(m_linkage->lineEditInterval, 3, 1);
    grid->addWidget(m_linkage->labelIntervalSeconds, 3, 2);
    int row = m_linkage->addListRows(grid, 4);
    AlarmLinkageBlock::addSwitchRow(grid, row++,
                                    {{m_linkage->labelShowMessage, m_linkage->comboBoxShowMessage},
                                     {m_linkage->labelSendEmail, m_linkage->comboBoxSendEmail},
                                     {m_linkage->labelWriteLog, m_linkage->comboBoxWriteLog}});
    AlarmLinkageBlock::addSwitchRow(grid, row++,
                                    {{m_linkage->labelBuzzer, m_linkage->comboBoxBuzzer},
                                     {m_linkage->labelFTP, m_linkage->comboBoxFTP},
                                     {m_linkage->labelPMS, m_linkage->comboBoxPhoneReport}});
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), row, 0, 1, 8);
}

void CVideoAnalyseConfig::connectSignals()
{
    connect(this, &CVideoAnalyseConfig::updateRuleCapturePic, this, &CVideoAnalyseConfig::onRuleCapturepicType);
    connect(this, &CVideoAnalyseConfig::updateRulePEACapturepic, m_peaDialog, &CRegulationPainting::updateCapturePic);
    connect(this, &CVideoAnalyseConfig::updateRuleOSACapturepic, m_oscDialog, &CRegulationGoods::updateCapturePic);
    connect(this, &CVideoAnalyseConfig::updateRuleBCTCapturepic, m_bctDialog,
            &CRegulationDomeCamera::updateCapturePic);
    connect(m_bctDialog, &CRegulationDomeCamera::ptzControllOrder, this, &CVideoAnalyseConfig::ptzControllOrder);
    connect(toolButtonRegulationSetting, &QToolButton::clicked, this, &CVideoAnalyseConfig::onFunctionChoice);
    connect(comboBoxArithmetic, &QComboBox::currentIndexChanged, this, &CVideoAnalyseConfig::onArithmethisChoice);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CVideoAnalyseConfig::onEnableCheckStatusChanged);
    connect(m_peaDialog, &CRegulationPainting::getStrRulePea, this, &CVideoAnalyseConfig::onGetStrRulePea);
    connect(m_oscDialog, &CRegulationGoods::getStrPuleOSC, this, &CVideoAnalyseConfig::onGetStrRuleOSC);
    connect(m_avdDialog, &CRegulationdiagnosis::getStrRuleAVD, this, &CVideoAnalyseConfig::onGetStrRulwAVD);
    connect(m_bctDialog, &CRegulationDomeCamera::getStrRuleBCT, this, &CVideoAnalyseConfig::onGetStrRulwBCT);
}

// --- fill -------------------------------------------------------------------

void CVideoAnalyseConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    m_boundChannel = channel;
    setControlsEnabled(ok != 0);
    fillAlgorithms(channel);
    const int stored = int32At(VR::kAlgorithm);
    selectAlgorithm(stored);
    const bool enabled = flagAt(VR::kEnable);
    checkBoxEnable->setChecked(enabled);
    m_linkage->fill(ok);
    // The list shows the selected algorithm's boxes; the fill shows the
    // stored one's words (the same but for an algorithm not offered).
    onArithmethisChoice(comboBoxArithmetic->currentIndex());
    fillDisplayBoxes(stored == OldDome ? Dome : stored);
    onEnableCheckStatusChanged(enabled ? kChecked : 0);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The ability arrays hold 128 channels; a channel past them offers nothing.
bool CVideoAnalyseConfig::offers(int abilityBlock, int channel) const
{
    return channel >= 0 && channel < VR::kAbilityChannels && byteAt(abilityBlock + channel) != 0;
}

// Only the algorithms the channel offers are listed, so positions and
// stored values differ whenever one is missing: each item carries its value.
void CVideoAnalyseConfig::fillAlgorithms(int channel)
{
    comboBoxArithmetic->blockSignals(true);
    comboBoxArithmetic->clear();
    if (offers(VR::kPerimeterAbility, channel))
        comboBoxArithmetic->addItem(tr("Surrounding the alert"), int(Perimeter));
    if (offers(VR::kGoodsAbility, channel))
        comboBoxArithmetic->addItem(tr("Items care"), int(GoodsCare));
    if (offers(VR::kDiagnosisAbility, channel))
        comboBoxArithmetic->addItem(tr("Video diagnostic"), int(Diagnosis));
    if (hasAbility(VR::kDomeAbility))
        comboBoxArithmetic->addItem(tr("Dome Camera"), int(Dome));
    comboBoxArithmetic->setCurrentIndex(-1);
    comboBoxArithmetic->blockSignals(false);
}

void CVideoAnalyseConfig::selectAlgorithm(int stored)
{
    comboBoxArithmetic->setCurrentIndex(comboBoxArithmetic->findData(stored == OldDome ? int(Dome) : stored));
}

int CVideoAnalyseConfig::selectedAlgorithm() const
{
    const QVariant value = comboBoxArithmetic->currentData();
    return value.isValid() ? value.toInt() : -1;
}

void CVideoAnalyseConfig::fillDisplayBoxes(int algorithm)
{
    switch (algorithm) {
    case Perimeter:
    case GoodsCare: {
        const int rule = algorithm == Perimeter ? VR::kPerimeterRule : VR::kGoodsRule;
        checkBoxEnableShowTraces->setChecked(int32At(rule + VR::kShowTraces) != 0);
        checkBoxEnableRegulation->setChecked(int32At(rule + VR::kDisplayRule) != 0);
        break;
    }
    case Dome:
        checkBoxEnableShowTraces->setChecked(int32At(VR::kDomeRule + VR::kShowTraces) != 0);
        break;
    default:
        break;
    }
}

// --- choices ----------------------------------------------------------------

void CVideoAnalyseConfig::onArithmethisChoice(int position)
{
    const int algorithm = position >= 0 ? comboBoxArithmetic->itemData(position).toInt() : -1;
    const bool diagnosis = algorithm == Diagnosis;
    checkBoxEnableShowTraces->setVisible(!diagnosis);
    checkBoxEnableRegulation->setVisible(!diagnosis);
    setLinkageEnabled(algorithm != Dome);
    if (diagnosis)
        checkBoxEnableShowTraces->hide();
}

// The dome tracks on its own: what an alarm sets off does not apply to it.
void CVideoAnalyseConfig::setLinkageEnabled(bool on)
{
    checkBoxEnableShowTraces->setVisible(on);
    AlarmLinkageBlock *l = m_linkage;
    const QList<QWidget *> section{
        l->toolButtoPeriodSetting, l->lineEditInterval,
        l->labelAlarmOut, l->comboBoxAlarmOutChannel, l->checkBoxEnableAlarmOut, l->labelDelayAlarmOut,
        l->lineEditAlarmOutDelay, l->labelSecondAlarmOut,
        l->labelRecord, l->comboBoxRecordChannel, l->checkBoxEnableRecord, l->labelDelayRecord,
        l->lineEditRecordDelay,
        l->labelSnapshot, l->comboBoxSnapshotChannel, l->checkBoxEnableSnapshot,
        l->labelTour, l->comboBoxTourChannel, l->checkBoxEnableTour,
        l->labelPTZLink, l->comboBoxPTZActivitionChannel, l->comboBoxPTZActionOpr,
        l->labelShowMessage, l->comboBoxShowMessage, l->labelSendEmail, l->comboBoxSendEmail,
        l->labelWriteLog, l->comboBoxWriteLog, l->labelBuzzer, l->comboBoxBuzzer,
        l->labelFTP, l->comboBoxFTP, l->labelPMS, l->comboBoxPhoneReport};
    for (QWidget *widget : section)
        widget->setEnabled(on);
}

void CVideoAnalyseConfig::onEnableCheckStatusChanged(int state)
{
    // The Enable box and the buttons keep what the read left them.
    const QList<QWidget *> kept{checkBoxEnable, toolButtonApply, toolButtonOK};
    QList<bool> keptEnabled;
    for (QWidget *widget : kept)
        keptEnabled << widget->isEnabledTo(this);
    setControlsEnabled(state == kChecked);
    for (int i = 0; i < kept.size(); ++i)
        kept[i]->setEnabled(keptEnabled[i]);
    const int stored = int32At(VR::kAlgorithm);
    if (stored == OldDome || stored == Dome)
        setLinkageEnabled(false);
}

void CVideoAnalyseConfig::onFunctionChoice()
{
    switch (selectedAlgorithm()) {
    case Perimeter:
        emit catchRulePicture(PerimeterPicture);
        m_peaDialog->setRuleData(m_record + VR::kPerimeterRule);
        m_peaDialog->exec();
        break;
    case GoodsCare:
        emit catchRulePicture(GoodsPicture);
        m_oscDialog->setRuleData(m_record + VR::kGoodsRule, int32At(VR::kGoodsAbility + VR::kAbilityLevel));
        m_oscDialog->exec();
        break;
    case Diagnosis:
        m_avdDialog->setRuleAVD(m_record + VR::kDiagnosisRule, false);
        m_avdDialog->exec();
        break;
    case Dome: {
        // A channel past the 64 shelter blocks edits a blank block that is never copied back.
        static const char blankShelter[VR::kShelterBlockBytes] = {};
        const char *shelter = shelterBlock(m_boundChannel);
        m_bctDialog->setRuleInfo(m_record + VR::kDomeRule, m_boundChannel, shelter ? shelter : blankShelter);
        m_bctDialog->exec();
        break;
    }
    default:
        break;
    }
}

void CVideoAnalyseConfig::onRuleCapturepicType(const QString &path, int type)
{
    switch (type) {
    case PerimeterPicture: emit updateRulePEACapturepic(path); break;
    case GoodsPicture: emit updateRuleOSACapturepic(path); break;
    case DomePicture: emit updateRuleBCTCapturepic(path); break;
    default: break;
    }
}

// --- copy-back --------------------------------------------------------------

void CVideoAnalyseConfig::copyBack(int recordOffset, const char *from, int fromOffset, int bytes)
{
    if (from && RecordField::fits(length(), recordOffset, bytes))
        std::memcpy(m_record + recordOffset, from + fromOffset, size_t(bytes));
}

char *CVideoAnalyseConfig::shelterBlock(int channel) const
{
    if (channel < 0 || channel >= VR::kShelterChannels)
        return nullptr;
    return m_record + VR::shelterOffset(channel);
}

// The shape the rule now holds, and only that shape's geometry: the other
// shape stays as the device sent it.
void CVideoAnalyseConfig::onGetStrRulePea()
{
    const char *rule = m_peaDialog->ruleRecord();
    const int at = VR::kPerimeterRule;
    copyBack(at + kAreaFlag, rule, kAreaFlag, 4);
    copyBack(at + kCordonFlag, rule, kCordonFlag, 4);
    if (RecordField::int32At(rule, VR::kPerimeterRuleBytes, kCordonFlag) != 0)
        copyBack(at + kCordon, rule, kCordon, kCordonBytes);
    else
        copyBack(at + kArea, rule, kArea, kAreaBytes);
}

void CVideoAnalyseConfig::onGetStrRuleOSC()
{
    const char *rule = m_oscDialog->ruleRecord();
    const int at = VR::kGoodsRule;
    for (int kind = 0; kind < GOODS_KINDS; ++kind)
        copyBack(at + goodsKindFlag(kind), rule, goodsKindFlag(kind), 4);
    // The first enabled kind's item; the last kind's when none is enabled.
    int item = goodsKindFlag(GOODS_KINDS - 1) + 4;
    for (int kind = 0; kind < GOODS_KINDS; ++kind) {
        if (RecordField::int32At(rule, VR::kGoodsRuleBytes, goodsKindFlag(kind)) != 0) {
            item = goodsKindFlag(kind) + 4;
            break;
        }
    }
    copyBack(at + item, rule, item, kGoodsItemBytes);
}

void CVideoAnalyseConfig::onGetStrRulwAVD()
{
    for (int field : kDiagnosisTaken)
        copyBack(VR::kDiagnosisRule + field, m_avdDialog->ruleRecord(), field, 4);
}

void CVideoAnalyseConfig::onGetStrRulwBCT()
{
    copyBack(VR::kDomeRule + DomeRule::kEditedFirst, m_bctDialog->ruleRecord(), DomeRule::kEditedFirst,
             DomeRule::kEditedEnd - DomeRule::kEditedFirst);
    if (shelterBlock(m_boundChannel))
        copyBack(VR::shelterOffset(m_boundChannel), m_bctDialog->shelterBlock(), 0, VR::kShelterBlockBytes);
}

// --- save -------------------------------------------------------------------

void CVideoAnalyseConfig::storeDisplayBoxes(int algorithm)
{
    if (algorithm != Perimeter && algorithm != GoodsCare)
        return;
    const int rule = algorithm == Perimeter ? VR::kPerimeterRule : VR::kGoodsRule;
    setInt32At(rule + VR::kShowTraces, checkBoxEnableShowTraces->isChecked() ? 1 : 0);
    setInt32At(rule + VR::kDisplayRule, checkBoxEnableRegulation->isChecked() ? 1 : 0);
}

// With no algorithm selected (none offered) the stored one is kept rather
// than writing a value no device knows.
void CVideoAnalyseConfig::onSaveConfig()
{
    setFlagAt(VR::kEnable, checkBoxEnable->isChecked());
    const int algorithm = selectedAlgorithm();
    if (algorithm >= 0)
        setInt32At(VR::kAlgorithm, algorithm);
    storeDisplayBoxes(algorithm);
    if (!m_linkage->store())
        return;
    CConfigPageBase::onSaveConfig();
}
