#include "CLPRLedShowWidget.h"

#include "CGlobalLogic.h"
#include "FancyMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>

namespace {

const QSize kFieldMinimum(120, 20);

} // namespace

CLPRLedShowWidget::CLPRLedShowWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLPRLedShowWidget"));
    setWindowTitle(QStringLiteral("CLPRLedShowWidget"));
    resize(623, 458);
    createWidgets();
    createLayout();
    fields().setUp();
    comboBoxLineNo->addItem(tr("1"), 1);
    comboBoxLineNo->addItem(tr("2"), 2);
    comboBoxLineNo->setCurrentIndex(-1);
    connectSignals();
}

void CLPRLedShowWidget::createWidgets()
{
    const auto newLabel = [this](const char *name, const QString &text) {
        auto *made = new QLabel(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto fixed = [](QWidget *field, const char *name) {
        field->setObjectName(QLatin1String(name));
        field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        field->setMinimumSize(kFieldMinimum);
    };
    labelShowType = newLabel("labelShowType", tr("Show Type"));
    labelShowType->setMinimumWidth(100);
    comboBoxShowType = new QComboBox(this);
    fixed(comboBoxShowType, "comboBoxShowType");
    labelLineNo = newLabel("labelLineNo", tr("Line No"));
    comboBoxLineNo = new QComboBox(this);
    fixed(comboBoxLineNo, "comboBoxLineNo");
    labelInterval = newLabel("labelInterval", tr("Interval"));
    lineEditInterval = new QLineEdit(this);
    fixed(lineEditInterval, "lineEditInterval");
    labelSecond = newLabel("labelSecond", tr("s"));
    labelData = newLabel("labelData", tr("Data"));
    lineEditData = new QLineEdit(this);
    fixed(lineEditData, "lineEditData");
    labelData2 = newLabel("labelData2", tr("ge"));
    toolButtonApply = new QToolButton(this);
    toolButtonApply->setObjectName(QStringLiteral("toolButtonApply"));
    toolButtonApply->setText(tr("Apply"));
    toolButtonApply->setMinimumSize(75, 25);
}

void CLPRLedShowWidget::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(15);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->addWidget(labelShowType, 0, 0);
    grid->addWidget(comboBoxShowType, 0, 1);
    grid->addWidget(labelLineNo, 1, 0);
    grid->addWidget(comboBoxLineNo, 1, 1);
    grid->addWidget(labelInterval, 2, 0);
    grid->addWidget(lineEditInterval, 2, 1);
    grid->addWidget(labelSecond, 2, 2);
    grid->addItem(new QSpacerItem(310, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    grid->addWidget(labelData, 3, 0);
    grid->addWidget(lineEditData, 3, 1);
    grid->addWidget(labelData2, 3, 2);
    grid->addItem(new QSpacerItem(20, 292, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);
    auto *buttons = new QGridLayout;
    buttons->setObjectName(QStringLiteral("gridLayout"));
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    buttons->addWidget(toolButtonApply, 0, 1);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addLayout(buttons, 5, 0, 1, 4);
}

void CLPRLedShowWidget::connectSignals()
{
    connect(toolButtonApply, &QToolButton::clicked, this, &CLPRLedShowWidget::onBtnApply);
    connect(comboBoxShowType, &QComboBox::currentIndexChanged, this, &CLPRLedShowWidget::onShowTypeChanged);
    connect(comboBoxLineNo, &QComboBox::currentIndexChanged, this, &CLPRLedShowWidget::onLineNoChanged);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLedShowConfig, this,
            &CLPRLedShowWidget::onUpdateGetLedShowConfig);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLedShowConfig, this,
            &CLPRLedShowWidget::onUpdateSetLedShowConfig);
}

LedShowFields CLPRLedShowWidget::fields() const
{
    return LedShowFields(comboBoxShowType, comboBoxLineNo, lineEditInterval, lineEditData);
}

void CLPRLedShowWidget::setDevice(long device, int channel)
{
    m_device.set(device, channel);
}

void CLPRLedShowWidget::showEvent(QShowEvent *event)
{
    m_device.read(LprFunction::LPRLedShowConfig, &m_record);
    QWidget::showEvent(event);
}

void CLPRLedShowWidget::onUpdateGetLedShowConfig(long device, int channel, int function, int result,
                                                 const QByteArray &record)
{
    if (!m_device.owns(device, channel, function, LprFunction::LPRLedShowConfig))
        return;
    if (!LprDevice::takeRecord(m_record, result, record)) {
        FancyMessageBox::showMessage(tr("Get Led Show Config Failed"));
        return;
    }
    FancyMessageBox::showMessage(tr("Get Led Show Config Success"));
    configToUi();
}

void CLPRLedShowWidget::configToUi()
{
    fields().fromRecord(m_record);
}

void CLPRLedShowWidget::onShowTypeChanged(int index)
{
    LedShowFields::showDataUnit(index, labelData, labelData2);
}

void CLPRLedShowWidget::onLineNoChanged(int) {}

// A form the screen could not show is refused before anything is sent.
void CLPRLedShowWidget::onBtnApply()
{
    QString refusal;
    if (!fields().toRecord(&m_record, &refusal)) {
        FancyMessageBox::showMessage(refusal);
        return;
    }
    m_device.write(LprFunction::LPRLedShowConfig, &m_record);
}

void CLPRLedShowWidget::onUpdateSetLedShowConfig(long device, int channel, int function, int result)
{
    if (!m_device.owns(device, channel, function, LprFunction::LPRLedShowConfig))
        return;
    FancyMessageBox::showMessage(LprDevice::succeeded(result) ? tr("Set Led Show Config Success")
                                                              : tr("Set Led Show Config Failed"));
}
