#include "CBlurCheckAlarmConfig.h"

#include "AlarmLinkageBlock.h"
#include "GuiLogging.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QToolButton>

namespace {

constexpr int kNumberWidth = 80;

} // namespace

CBlurCheckAlarmConfig::CBlurCheckAlarmConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CBlurCheckAlarmConfig"));
    resize(768, 613);
    createWidgets();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createLayout();
    // The tab page's Apply, OK and Cancel serve instead.
    for (QWidget *button : QList<QWidget *>{toolButtonOK, toolButtonCancel, toolButtonApply})
        button->hide();
}

void CBlurCheckAlarmConfig::createWidgets()
{
    AlarmLinkageBlock::Options options;
    options.context = "CBlurCheckAlarmConfig";
    options.areaOffset = kAreaOffset;
    m_linkage = new AlarmLinkageBlock(this, options);
    labelLevel = namedChild<QLabel>("labelLevel", tr("Level"));
    lineEditLevel = new QLineEdit(this);
    lineEditLevel->setObjectName(QStringLiteral("lineEditLevel"));
    // One digit 1 to 6: an integer validator would let "7" stand while typing.
    lineEditLevel->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-6]")), lineEditLevel));
    lineEditLevel->setFixedWidth(kNumberWidth);
    labelCheckFrequency = namedChild<QLabel>("labelCheckFrequency", tr("Check Frequency"));
    lineEditCheckFrequency = new QLineEdit(this);
    lineEditCheckFrequency->setObjectName(QStringLiteral("lineEditCheckFrequency"));
    lineEditCheckFrequency->setFixedWidth(kNumberWidth);
    // Kept from the form; nothing fills them.
    labelChannel = namedChild<QLabel>("labelChannel", tr("Channel"));
    comboBoxChannel = new QComboBox(this);
    comboBoxChannel->setObjectName(QStringLiteral("comboBoxChannel"));
    labelChannel->hide();
    comboBoxChannel->hide();
}

void CBlurCheckAlarmConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    // What blur detection itself is set to comes first, under its switch.
    int row = m_linkage->addToGrid(grid, 0, {{labelLevel, lineEditLevel}, {labelCheckFrequency, lineEditCheckFrequency}});
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), row, 0, 1, 7);
}

void CBlurCheckAlarmConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update BlurCheck";
    m_linkage->fill(ok);
    lineEditCheckFrequency->setText(QString::number(int32At(kCheckFrequency)));
    lineEditLevel->setText(QString::number(int32At(kLevel)));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CBlurCheckAlarmConfig::onSaveConfig()
{
    setInt32At(kCheckFrequency, lineEditCheckFrequency->text().toInt());
    setInt32At(kLevel, lineEditLevel->text().toInt());
    if (m_linkage->store())
        CConfigPageBase::onSaveConfig();
}

void CBlurCheckAlarmConfig::onStateChanged(int state)
{
    lineEditCheckFrequency->setEnabled(state != 0);
}
