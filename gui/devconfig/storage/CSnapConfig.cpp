#include "CSnapConfig.h"

#include "FancyMessageBox.h"
#include "SetwrightRecords.h"
#include "WeekPlanEditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace sp = SnapPlanRecord;

namespace {

constexpr int kFewestPictures = 1;
constexpr int kMostPictures = 3;
constexpr int kValidatorMaximum = 30;

} // namespace

CSnapConfig::CSnapConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CSnapConfig"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    m_week = std::make_unique<WeekPlanEditor>(this, m_record, kRecordSize, sp::kSchedule, sp::kMasks);
    createWidgets();
    createLayout();
    connectSignals();
}

CSnapConfig::~CSnapConfig() = default;

void CSnapConfig::createWidgets()
{
    labelPreRecord = namedChild<QLabel>("labelPreRecord", tr("Pre Snap"));
    labelSeconds = namedChild<QLabel>("labelSeconds", tr("Pictures"));
    for (QLabel *caption : {labelPreRecord, labelSeconds})
        caption->setFixedSize(120, 20);
    lineEditPreRecord = new QLineEdit(this);
    lineEditPreRecord->setObjectName(QStringLiteral("lineEditPreRecord"));
    lineEditPreRecord->setMaximumWidth(80);
    lineEditPreRecord->setContextMenuPolicy(Qt::NoContextMenu);
    lineEditPreRecord->setValidator(new QIntValidator(0, kValidatorMaximum, lineEditPreRecord));
}

void CSnapConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(15);
    grid->addWidget(labelPreRecord, 0, 0);
    grid->addWidget(lineEditPreRecord, 0, 1);
    grid->addWidget(labelSeconds, 0, 2);
    m_week->addToGrid(grid, 1, 2);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(8, 1);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 10, 0, 1, 9);
}

void CSnapConfig::connectSignals()
{
    for (QRadioButton *radio : {m_week->radioButtonAuto, m_week->radioButtonManual, m_week->radioButtonClosed})
        connect(radio, &QRadioButton::clicked, this, &CSnapConfig::onModeChanged);
    connect(m_week->comboBoxWeek, &QComboBox::currentIndexChanged, this, &CSnapConfig::onWeekChanged);
    connect(lineEditPreRecord, &QLineEdit::textChanged, this, &CSnapConfig::onPrePictureChanged);
}

void CSnapConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    m_week->fill();
    for (QWidget *widget : QList<QWidget *>{labelPreRecord, lineEditPreRecord, labelSeconds})
        widget->setVisible(true);
    lineEditPreRecord->setText(QString::number(int32At(sp::kPreSnap)));
    m_week->showMode(int32At(sp::kMode));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}


bool CSnapConfig::checkControls()
{
    if (!m_week->sectionTimesValid()) {
        FancyMessageBox::showMessage(tr("begin time bigger than or equal to the end time"));
        return false;
    }
    return true;
}

void CSnapConfig::onSaveConfig()
{
    setInt32At(sp::kPreSnap, lineEditPreRecord->text().toInt());
    m_week->save();
    CConfigPageBase::onSaveConfig();
}

void CSnapConfig::onWeekChanged(int index)
{
    m_week->switchDay(index);
}

void CSnapConfig::onModeChanged()
{
    setInt32At(sp::kMode, m_week->takeClickedMode(sender()));
}

// The device takes one to three pictures before the event: the field never
// holds anything else, an empty field included.
void CSnapConfig::onPrePictureChanged(const QString &text)
{
    const int count = text.toInt();
    if (count > kMostPictures)
        lineEditPreRecord->setText(QString::number(kMostPictures));
    else if (count < kFewestPictures)
        lineEditPreRecord->setText(QString::number(kFewestPictures));
}
