#include "CRecordConfig.h"

#include "FancyMessageBox.h"
#include "SetwrightRecords.h"
#include "WeekPlanEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace rp = RecordPlanRecord;

namespace {

constexpr int kMaxRecordMinutes = 120;
constexpr int kMaxPreRecordSeconds = 30;
constexpr int kFieldWidth = 80;
constexpr int kCaptionWidth = 120;

} // namespace

CRecordConfig::CRecordConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CRecordConfig"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    m_week = std::make_unique<WeekPlanEditor>(this, m_record, kRecordSize, rp::kSchedule, rp::kMasks);
    createWidgets();
    createLayout();
    connectSignals();
}

CRecordConfig::~CRecordConfig() = default;

void CRecordConfig::createWidgets()
{
    checkBoxEnableReduce = namedChild<QCheckBox>("checkBoxEnableReduce", tr("Redundancy"));
    checkBoxEnableReduce->setMinimumWidth(kCaptionWidth);
    checkBoxEnableSD = namedChild<QCheckBox>("checkBoxEnableSD", tr("SD"));
    checkBoxEnableUSB = namedChild<QCheckBox>("checkBoxEnableUSB", tr("USB"));
    labelRecordLen = namedChild<QLabel>("labelRecordLen", tr("RecordLen"));
    labelMinter = namedChild<QLabel>("labelMinter", tr("Minute"));
    labelPreRecord = namedChild<QLabel>("labelPreRecord", tr("PreRecord"));
    labelSecond = namedChild<QLabel>("labelSecond", tr("Second"));
    for (QLabel *caption : {labelRecordLen, labelPreRecord})
        caption->setMinimumWidth(kCaptionWidth);
    const auto field = [this](const char *name, int maximum) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaximumWidth(kFieldWidth);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setValidator(new QIntValidator(0, maximum, edit));
        return edit;
    };
    lineEditRecordLen = field("lineEditRecordLen", kMaxRecordMinutes);
    lineEditPreRecord = field("lineEditPreRecord", kMaxPreRecordSeconds);
}

void CRecordConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(15);
    grid->addWidget(checkBoxEnableReduce, 0, 0);
    grid->addWidget(checkBoxEnableSD, 0, 1);
    grid->addWidget(checkBoxEnableUSB, 0, 2);
    grid->addWidget(labelRecordLen, 1, 0);
    grid->addWidget(lineEditRecordLen, 1, 1);
    grid->addWidget(labelMinter, 1, 2);
    grid->addWidget(labelPreRecord, 2, 0);
    grid->addWidget(lineEditPreRecord, 2, 1);
    grid->addWidget(labelSecond, 2, 2);
    m_week->addToGrid(grid, 3, 4);
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(8, 1);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 12, 0, 1, 9);
}

void CRecordConfig::connectSignals()
{
    for (QRadioButton *radio : {m_week->radioButtonAuto, m_week->radioButtonManual, m_week->radioButtonClosed})
        connect(radio, &QRadioButton::clicked, this, &CRecordConfig::onModeChanged);
    // The fill changes the day without this: the switch runs for the operator's picks only.
    connect(m_week->comboBoxWeek, &QComboBox::currentIndexChanged, this, &CRecordConfig::onWeekChanged);
}

void CRecordConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    m_week->setAlarmColumnVisible(byteAt(rp::kShowsAlarm) != 0);
    checkBoxEnableSD->setVisible(byteAt(rp::kShowsSd) != 0);
    checkBoxEnableUSB->setVisible(byteAt(rp::kShowsUsb) != 0);
    m_week->fill();
    for (QWidget *widget : QList<QWidget *>{labelPreRecord, lineEditPreRecord, labelSecond})
        widget->setVisible(true);
    checkBoxEnableReduce->setChecked(flagAt(rp::kRedundancy));
    checkBoxEnableSD->setChecked(flagAt(rp::kSd));
    checkBoxEnableUSB->setChecked(flagAt(rp::kUsb));
    lineEditRecordLen->setText(QString::number(int32At(rp::kPacketLength)));
    lineEditPreRecord->setText(QString::number(int32At(rp::kPreRecord)));
    m_week->showMode(int32At(rp::kMode));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}


bool CRecordConfig::checkControls()
{
    if (lineEditRecordLen->text().isEmpty()) {
        FancyMessageBox::showMessage(tr("record length can't empty"));
        return false;
    }
    if (lineEditRecordLen->text().toInt() == 0) {
        FancyMessageBox::showMessage(tr("record length can't equal zero"));
        return false;
    }
    if (!m_week->sectionTimesValid()) {
        FancyMessageBox::showMessage(tr("begin time bigger than or equal to the end time"));
        return false;
    }
    return true;
}

void CRecordConfig::onSaveConfig()
{
    setFlagAt(rp::kRedundancy, checkBoxEnableReduce->isChecked());
    setFlagAt(rp::kSd, checkBoxEnableSD->isChecked());
    setFlagAt(rp::kUsb, checkBoxEnableUSB->isChecked());
    setInt32At(rp::kPacketLength, lineEditRecordLen->text().toInt());
    setInt32At(rp::kPreRecord, lineEditPreRecord->text().toInt());
    m_week->save();
    CConfigPageBase::onSaveConfig();
}

void CRecordConfig::onWeekChanged(int index)
{
    m_week->switchDay(index);
}

// The mode goes into the record at the click; a save does not write it.
void CRecordConfig::onModeChanged()
{
    setInt32At(rp::kMode, m_week->takeClickedMode(sender()));
}
