#include "CLPREntryExitSetWidget.h"

#include "CGlobalLogic.h"
#include "LprForm.h"
#include "TextField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CLPREntryExitSetWidget::CLPREntryExitSetWidget(QWidget *parent)
    : CLprRecordTab(LprFunction::LPREntryExitSetConfig, &m_record, sizeof m_record, parent)
{
    setObjectName(QStringLiteral("CLPREntryExitSetWidget"));
    resize(684, 392);
    createWidgets();
    createLayout();
    connectSignals();
}

void CLPREntryExitSetWidget::createWidgets()
{
    m_cameraMode = new QComboBox(this);
    m_cameraMode->setObjectName(QStringLiteral("comboBoxCameraMode"));
    m_cameraMode->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_cameraMode->setMinimumWidth(120);
    m_cameraMode->addItem(tr("Entry"), 0);
    m_cameraMode->addItem(tr("Exit"), 1);
    m_cameraName = new QLineEdit(this);
    m_cameraName->setObjectName(QStringLiteral("lineEditCameraName"));
    m_cameraName->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_cameraName->setMinimumWidth(120);
    m_apply = LprForm::toolButton("toolButtonApply", tr("Apply"), this);
}

void CLPREntryExitSetWidget::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(15);
    grid->setContentsMargins(20, 20, 20, 20);
    auto *modeLabel = new QLabel(tr("Camera Mode"), this);
    modeLabel->setObjectName(QStringLiteral("labelCameraMode"));
    auto *nameLabel = new QLabel(tr("Camera Name"), this);
    nameLabel->setObjectName(QStringLiteral("labelCameraName"));
    grid->addWidget(modeLabel, 0, 0, 2, 1);
    grid->addWidget(m_cameraMode, 0, 1, 2, 1);
    grid->addItem(new QSpacerItem(412, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2, 2, 1);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(m_cameraName, 2, 1);
    grid->addItem(new QSpacerItem(20, 237, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    grid->addLayout(LprForm::centredRow(m_apply), 4, 0, 1, 3);
}

void CLPREntryExitSetWidget::connectSignals()
{
    connect(m_apply, &QToolButton::clicked, this, &CLPREntryExitSetWidget::onBtnApply);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPREntryExitSetConfig, this,
            &CLPREntryExitSetWidget::onUpdateGetEntryExitSetConfig);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPREntryExitSetConfig, this,
            &CLPREntryExitSetWidget::onUpdateSetEntryExitSetConfig);
}

// A mode the combo box does not offer leaves it as it was, so that Apply
// never writes an empty choice.
void CLPREntryExitSetWidget::configToUi()
{
    if (m_record.cameraMode >= 0 && m_record.cameraMode < m_cameraMode->count())
        m_cameraMode->setCurrentIndex(m_record.cameraMode);
    m_cameraName->setText(fieldText(m_record.cameraName));
}

// The name field holds 23 bytes of text: a longer name is cut at a character
// boundary, and the edit then shows the name as the camera will store it.
void CLPREntryExitSetWidget::uiToConfig()
{
    m_record.cameraMode = static_cast<signed char>(m_cameraMode->currentIndex());
    setField(m_record.cameraName, m_cameraName->text());
    m_cameraName->setText(fieldText(m_record.cameraName));
}

void CLPREntryExitSetWidget::onBtnApply()
{
    uiToConfig();
    writeRecord();
}

void CLPREntryExitSetWidget::onUpdateGetEntryExitSetConfig(long device, int channel, int function, int result,
                                                           QByteArray record)
{
    if (!takeReadAnswer(device, channel, function, result, record, tr("Get Entry Exit Set Config Success"),
                        tr("Get Entry Exit Set Config Failed")))
        return;
    configToUi();
}

void CLPREntryExitSetWidget::onUpdateSetEntryExitSetConfig(long device, int channel, int function, int result)
{
    reportWriteAnswer(device, channel, function, result, tr("Set Entry Exit Set Config Success"),
                      tr("Set Entry Exit Set Config Failed"));
}
