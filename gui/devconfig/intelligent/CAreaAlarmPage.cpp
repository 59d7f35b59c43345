#include "CAreaAlarmPage.h"

#include "AlarmLinkageBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

namespace {

constexpr int kChecked = 2;
constexpr int kSensitivityWidth = 130;

const char *const kSensitivities[] = {QT_TR_NOOP("Lowest"), QT_TR_NOOP("Lower"),     QT_TR_NOOP("Middle"),
                                      QT_TR_NOOP("Higher"), QT_TR_NOOP("Very High"), QT_TR_NOOP("Highest")};

} // namespace

CAreaAlarmPage::CAreaAlarmPage(QWidget *parent, const Shape &shape) : CConfigPageBase(parent), m_shape(shape)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_") + QLatin1String(shape.context));
    createWidgets();
    initConfigBuffer(shape.command, &m_record, shape.recordSize);
    createLayout();
    // The tab page's Apply, OK and Cancel serve instead.
    for (QWidget *button : QList<QWidget *>{toolButtonOK, toolButtonCancel, toolButtonApply})
        button->hide();
}

QString CAreaAlarmPage::text(const char *source) const
{
    return QCoreApplication::translate(m_shape.context, source);
}

void CAreaAlarmPage::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", text("Enable"));
    label = namedChild<QLabel>("label", text("Sensitivity"));
    comboBoxSensitivity = new QComboBox(this);
    comboBoxSensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
    comboBoxSensitivity->setMinimumWidth(kSensitivityWidth);
    for (const char *level : kSensitivities)
        comboBoxSensitivity->addItem(text(level));
    labelSetting = namedChild<QLabel>(m_shape.settingLabel, text(m_shape.settingText));
    toolButtonSetting = new QToolButton(this);
    toolButtonSetting->setText(text("Setting"));
    toolButtonSetting->setMinimumSize(80, 25);
    toolButtonSetting->setObjectName(QStringLiteral("NormalControlButton"));
    AlarmLinkageBlock::Options options;
    options.form = AlarmLinkageBlock::Form::Analysis;
    options.context = m_shape.context;
    options.areaOffset = m_shape.linkageOffset;
    options.head.enable = -1; // the page's own master enable
    options.switchRows = m_shape.switchRows;
    m_linkage = new AlarmLinkageBlock(this, options);
    m_linkage->label->setObjectName(QStringLiteral("label_2"));
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CAreaAlarmPage::onEnableCheckStatusChanged);
    connect(toolButtonSetting, &QToolButton::clicked, this, &CAreaAlarmPage::onBtnLprInfoSetting);
}

void CAreaAlarmPage::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(checkBoxEnable, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(comboBoxSensitivity, 1, 1, 1, 2);
    grid->addWidget(labelSetting, 1, m_shape.settingColumn);
    grid->addWidget(toolButtonSetting, 1, m_shape.settingColumn + 1);
    int row = m_linkage->addToGrid(grid, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), row, 0, 1, 7);
}

void CAreaAlarmPage::finishPage(QDialog *areaDialog)
{
    m_areaDialog = areaDialog;
    m_areaDialog->hide();
    // The enable rules leave the dialog as it is.
    excludeFromControlsEnabled(m_areaDialog);
}

void CAreaAlarmPage::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    const bool enabled = byteAt(kEnable) != 0;
    onEnableCheckStatusChanged(enabled ? kChecked : 0);
    checkBoxEnable->setChecked(enabled);
    m_linkage->fill(ok);
    loadAreaDialog(QString());
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// A refused delay sends nothing and leaves the dialog's area out of the record.
void CAreaAlarmPage::onSaveConfig()
{
    setFlagAt(kEnable, checkBoxEnable->isChecked());
    if (!m_linkage->store())
        return;
    takeAreaDialog();
    CConfigPageBase::onSaveConfig();
}

// Every control of the page but the master enable follows it.
void CAreaAlarmPage::onEnableCheckStatusChanged(int state)
{
    const bool masterEnabled = checkBoxEnable->isEnabledTo(this);
    setControlsEnabled(state == kChecked);
    checkBoxEnable->setEnabled(masterEnabled);
}

void CAreaAlarmPage::onBtnLprInfoSetting()
{
    emit catchPicture();
}

void CAreaAlarmPage::onUpdateCapturePic(const QString &path)
{
    if (!isVisible() || !m_areaDialog || m_areaDialog->isVisible())
        return;
    loadAreaDialog(path);
    m_areaDialog->exec();
}
