#include "CLPRRealPlayConfigWidget.h"

#include "CDeviceConfigTransport.h"
#include "CGlobalLogic.h"
#include "CLPRPlateAreaSetDialog.h"
#include "CLprConfigDialog.h"
#include "FancyMessageBox.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr int kLightOpen = 1;
constexpr int kLightLevels = 10;
const QSize kConfigDialogSize(750, 540);
// The fields of a plate picture's name: …_…_<time>_<plate>.
constexpr int kTimeField = 2;
constexpr int kPlateField = 3;
constexpr int kExtensionLength = 4;

QToolButton *newButton(QWidget *parent, const char *name, const QString &text, const QSize &minimum)
{
    auto *made = new QToolButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setText(text);
    made->setMinimumSize(minimum);
    return made;
}

QLabel *newLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

QComboBox *newCombo(QWidget *parent, const char *name)
{
    auto *made = new QComboBox(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

void fixSize(QWidget *field, const QSize &minimum)
{
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    field->setMinimumSize(minimum);
}

QStandardItem *centredCell(const QString &text)
{
    auto *cell = new QStandardItem(text);
    cell->setTextAlignment(Qt::AlignCenter);
    return cell;
}

} // namespace

CLPRRealPlayConfigWidget::CLPRRealPlayConfigWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BoxDialog_CLPRRealPlayConfigWidget"));
    resize(330, 530);
    setMinimumSize(330, 400);
    setMaximumSize(330, 166666);
    createWidgets();
    createLayout();
    fillLists();
    connectSignals();
    connectGateway();
}

void CLPRRealPlayConfigWidget::createWidgets()
{
    groupBoxIP = new QGroupBox(tr("Device Name"), this);
    groupBoxIP->setObjectName(QStringLiteral("groupBoxIP"));
    labelLightMode = newLabel(groupBoxIP, "labelLightMode", tr("Light Mode"));
    comboBoxLightMode = newCombo(groupBoxIP, "comboBoxLightMode");
    label_2 = newLabel(groupBoxIP, "label_2", tr("Level"));
    label_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    comboBoxLightLevel = newCombo(groupBoxIP, "comboBoxLightLevel");
    labelRecognizeMode = newLabel(groupBoxIP, "labelRecognizeMode", tr("RC Mode"));
    labelRecognizeMode->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    comboBoxRecognizeMode = newCombo(groupBoxIP, "comboBoxRecognizeMode");
    comboBoxRecognizeMode->setMinimumWidth(100);
    toolButtonRecognize = newButton(groupBoxIP, "toolButtonRecognize", tr("Recognize"), QSize(65, 22));
    toolButtonOpenGate = newButton(groupBoxIP, "toolButtonOpenGate", tr("Open Gate"), QSize(70, 22));
    toolButtonSetArea = newButton(groupBoxIP, "toolButtonSetArea", tr("Set Area"), QSize(70, 22));
    toolButtonLedConfig = newButton(groupBoxIP, "toolButtonLedConfig", tr("LPR Config"), QSize(70, 22));
    createLedShowWidgets();
    createPlateTable();
}

void CLPRRealPlayConfigWidget::createLedShowWidgets()
{
    groupBoxLedShow = new QGroupBox(tr("Led Show"), groupBoxIP);
    groupBoxLedShow->setObjectName(QStringLiteral("groupBoxLedShow"));
    comboBoxShowType = newCombo(groupBoxLedShow, "comboBoxShowType");
    fixSize(comboBoxShowType, QSize(90, 20));
    comboBoxLineNo = newCombo(groupBoxLedShow, "comboBoxLineNo");
    fixSize(comboBoxLineNo, QSize(70, 20));
    labelInterval = newLabel(groupBoxLedShow, "labelInterval", tr("Interval"));
    labelInterval->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineEditInterval = new QLineEdit(groupBoxLedShow);
    lineEditInterval->setObjectName(QStringLiteral("lineEditInterval"));
    fixSize(lineEditInterval, QSize(40, 20));
    lineEditInterval->setMaximumWidth(40);
    labelSecond = newLabel(groupBoxLedShow, "labelSecond", tr("s"));
    labelSecond->setMaximumWidth(30);
    labelData = newLabel(groupBoxLedShow, "labelData", tr("Data"));
    labelData->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lineEditData = new QLineEdit(groupBoxLedShow);
    lineEditData->setObjectName(QStringLiteral("lineEditData"));
    fixSize(lineEditData, QSize(70, 20));
    lineEditData->setMaximumWidth(70);
    labelData2 = newLabel(groupBoxLedShow, "labelData2", tr("ge"));
    toolButtonSave = newButton(groupBoxLedShow, "toolButtonSave", tr("Save"), QSize(70, 22));
}

void CLPRRealPlayConfigWidget::createPlateTable()
{
    m_plateModel = new QStandardItemModel(0, 3, this);
    m_plateModel->setHorizontalHeaderLabels({tr("Device Name"), tr("Time"), tr("Plate")});
    tableViewLPRInfo = new QTableView(this);
    tableViewLPRInfo->setObjectName(QStringLiteral("tableViewLPRInfo"));
    tableViewLPRInfo->setModel(m_plateModel);
    tableViewLPRInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewLPRInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewLPRInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewLPRInfo->verticalHeader()->hide();
    // Time and plate are read whole; the device name takes what is left.
    QHeaderView *header = tableViewLPRInfo->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    tableViewLPRInfo->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableViewLPRInfo->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

// The panel is 330 pixels wide: rows are kept short enough for every
// caption, list and button to show its whole text.
void CLPRRealPlayConfigWidget::createLayout()
{
    auto *showRow = new QGridLayout;
    showRow->setObjectName(QStringLiteral("gridLayout_2"));
    showRow->setSpacing(6);
    showRow->addWidget(comboBoxShowType, 0, 0, 1, 2);
    showRow->addWidget(comboBoxLineNo, 0, 2, 1, 2);
    showRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    showRow->addWidget(labelInterval, 1, 0);
    showRow->addWidget(lineEditInterval, 1, 1);
    showRow->addWidget(labelSecond, 1, 2);
    auto *dataRow = new QGridLayout;
    dataRow->setObjectName(QStringLiteral("gridLayout_3"));
    dataRow->setSpacing(6);
    dataRow->addWidget(labelData, 0, 0);
    dataRow->addWidget(lineEditData, 0, 1);
    dataRow->addWidget(labelData2, 0, 2);
    dataRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    dataRow->addWidget(toolButtonSave, 0, 4);
    auto *ledShow = new QGridLayout(groupBoxLedShow);
    ledShow->setObjectName(QStringLiteral("gridLayout_4"));
    ledShow->setSpacing(6);
    ledShow->setContentsMargins(11, 11, 11, 11);
    ledShow->addLayout(showRow, 0, 0);
    ledShow->addLayout(dataRow, 1, 0);

    auto *controls = new QGridLayout(groupBoxIP);
    controls->setObjectName(QStringLiteral("gridLayout"));
    controls->setSpacing(6);
    controls->setContentsMargins(11, 11, 11, 11);
    controls->addWidget(labelLightMode, 0, 0);
    controls->addWidget(comboBoxLightMode, 0, 1);
    controls->addWidget(label_2, 0, 2);
    controls->addWidget(comboBoxLightLevel, 0, 3);
    controls->addWidget(labelRecognizeMode, 1, 0);
    controls->addWidget(comboBoxRecognizeMode, 1, 1, 1, 3);
    // The four buttons two by two, each half the row.
    for (QToolButton *button : {toolButtonRecognize, toolButtonOpenGate, toolButtonSetArea, toolButtonLedConfig})
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    controls->addWidget(toolButtonRecognize, 2, 0, 1, 2);
    controls->addWidget(toolButtonOpenGate, 2, 2, 1, 2);
    controls->addWidget(toolButtonSetArea, 3, 0, 1, 2);
    controls->addWidget(toolButtonLedConfig, 3, 2, 1, 2);
    controls->addWidget(groupBoxLedShow, 4, 0, 1, 4);
    controls->setColumnStretch(1, 1);
    controls->setColumnStretch(3, 1);

    auto *panel = new QGridLayout(this);
    panel->setObjectName(QStringLiteral("gridLayout_5"));
    panel->setSpacing(6);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(groupBoxIP, 0, 0);
    panel->addWidget(tableViewLPRInfo, 1, 0);
}

// Filled before the lists are connected: building the panel sends nothing.
void CLPRRealPlayConfigWidget::fillLists()
{
    comboBoxLightMode->addItem(tr("Close"), 0);
    comboBoxLightMode->addItem(tr("Open"), 1);
    comboBoxLightMode->addItem(tr("Auto Adjust"), 2);
    for (int level = 1; level <= kLightLevels; ++level)
        comboBoxLightLevel->addItem(QString::number(level), level);
    comboBoxLightLevel->setEnabled(false);
    comboBoxRecognizeMode->addItem(tr("Video"), 0);
    comboBoxRecognizeMode->addItem(tr("Group Coil"), 1);
    comboBoxRecognizeMode->addItem(tr("Auto"), 2);
    ledShowFields().setUp();
    comboBoxLineNo->addItem(tr("First Line"), 1);
    comboBoxLineNo->addItem(tr("Second Line"), 2);
    comboBoxShowType->setCurrentIndex(0);
    onShowTypeChanged(0);
    comboBoxLineNo->setCurrentIndex(0);
    lineEditInterval->setText(QStringLiteral("10"));
}

void CLPRRealPlayConfigWidget::connectSignals()
{
    connect(toolButtonLedConfig, &QToolButton::clicked, this, &CLPRRealPlayConfigWidget::onBtnLedConfig);
    connect(toolButtonRecognize, &QToolButton::clicked, this, &CLPRRealPlayConfigWidget::onBtnRecognize);
    connect(comboBoxLightMode, &QComboBox::currentIndexChanged, this, &CLPRRealPlayConfigWidget::onLightModeChanged);
    connect(comboBoxLightLevel, &QComboBox::currentIndexChanged, this,
            &CLPRRealPlayConfigWidget::onLightLevelChanged);
    connect(comboBoxRecognizeMode, &QComboBox::currentIndexChanged, this,
            &CLPRRealPlayConfigWidget::onRecognizeModeChanged);
    connect(toolButtonSave, &QToolButton::clicked, this, &CLPRRealPlayConfigWidget::onBtnSaveLedShow);
    connect(comboBoxShowType, &QComboBox::currentIndexChanged, this, &CLPRRealPlayConfigWidget::onShowTypeChanged);
    connect(comboBoxLineNo, &QComboBox::currentIndexChanged, this, &CLPRRealPlayConfigWidget::onLineNoChanged);
    connect(toolButtonOpenGate, &QToolButton::clicked, this, &CLPRRealPlayConfigWidget::onBtnOpenGate);
    connect(toolButtonSetArea, &QToolButton::clicked, this, &CLPRRealPlayConfigWidget::onBtnSetArea);
}

void CLPRRealPlayConfigWidget::connectGateway()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLightControl, this,
            &CLPRRealPlayConfigWidget::onUpdateGetLPRLightControl);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLightControl, this,
            &CLPRRealPlayConfigWidget::onUpdateSetLPRLightControl);
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRRecognizeMode, this,
            &CLPRRealPlayConfigWidget::onUpdateGetLPRRecognizeMode);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPRRecognizeMode, this,
            &CLPRRealPlayConfigWidget::onUpdateSetLPRRecognizeMode);
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLedShowConfig, this,
            &CLPRRealPlayConfigWidget::onUpdateGetLedShowConfig);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLedShowConfig, this,
            &CLPRRealPlayConfigWidget::onUpdateSetLedShowConfig);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPROpenGateConfig, this,
            &CLPRRealPlayConfigWidget::onUpdateSetOpenGateConfig);
    connect(gateway, &CGlobalLogic::capturePictureByPlateFunction, this,
            &CLPRRealPlayConfigWidget::onCapturePictureByPlateFunction);
    connect(gateway, &CGlobalLogic::showVideoRsp, this, &CLPRRealPlayConfigWidget::onOpenVideoResult);
    connect(gateway, &CGlobalLogic::closeVideoRsp, this, &CLPRRealPlayConfigWidget::onCloseVideoResult);
}

LedShowFields CLPRRealPlayConfigWidget::ledShowFields() const
{
    return LedShowFields(comboBoxShowType, comboBoxLineNo, lineEditInterval, lineEditData);
}

void CLPRRealPlayConfigWidget::setWindow(int window)
{
    m_window = window;
    lookUpWindowChannel();
    m_device.read(LprFunction::LPRLightControl, &m_lightRecord);
    m_device.read(LprFunction::LPRRecognizeMode, &m_recognizeRecord);
    updateTitle();
}

// A window that shows nothing leaves device and channel 0.
void CLPRRealPlayConfigWidget::lookUpWindowChannel()
{
    long device = 0;
    int channel = 0;
    m_device.set(0, 0);
    CDeviceConfigTransport::instance()->getWndChannelInfo(m_window, &device, &channel);
    m_device.set(device, channel);
}

QString CLPRRealPlayConfigWidget::deviceName(long device) const
{
    Tavrin_DeviceInfo info;
    if (CDeviceConfigTransport::instance()->getDeviceInfo(device, &info) <= 0)
        return tr("Unkown");
    return QString::fromUtf8(info.Name, int(qstrnlen(info.Name, sizeof info.Name)));
}

void CLPRRealPlayConfigWidget::updateTitle()
{
    groupBoxIP->setTitle(deviceName(m_device.id()));
}

void CLPRRealPlayConfigWidget::onOpenVideoResult(int window, long)
{
    if (window != m_window)
        return;
    lookUpWindowChannel();
    updateTitle();
}

void CLPRRealPlayConfigWidget::onCloseVideoResult(int window)
{
    if (window != m_window)
        return;
    m_device.set(0, 0);
    groupBoxIP->setTitle(tr("Unkown"));
}

// Only "Open" lets the operator choose a level.
void CLPRRealPlayConfigWidget::onLightModeChanged(int index)
{
    if (index < 0)
        return;
    comboBoxLightLevel->setEnabled(index == kLightOpen);
    writeLight();
}

void CLPRRealPlayConfigWidget::onLightLevelChanged(int index)
{
    if (index < 0)
        return;
    writeLight();
}

// The level travels as the level itself (1-10), from either list's change.
void CLPRRealPlayConfigWidget::writeLight()
{
    m_lightRecord.lightMode = static_cast<unsigned char>(comboBoxLightMode->currentIndex());
    m_lightRecord.lightLevel = static_cast<unsigned char>(comboBoxLightLevel->currentData().toInt());
    m_device.write(LprFunction::LPRLightControl, &m_lightRecord);
}

// What the camera holds is shown, not sent back: going through the change
// handlers would write the mode with the level still shown, and lose the
// level just read.
void CLPRRealPlayConfigWidget::showLightRecord()
{
    const QSignalBlocker modeBlocker(comboBoxLightMode);
    const QSignalBlocker levelBlocker(comboBoxLightLevel);
    if (m_lightRecord.lightMode < comboBoxLightMode->count())
        comboBoxLightMode->setCurrentIndex(m_lightRecord.lightMode);
    const int level = comboBoxLightLevel->findData(int(m_lightRecord.lightLevel));
    if (level >= 0)
        comboBoxLightLevel->setCurrentIndex(level);
    comboBoxLightLevel->setEnabled(comboBoxLightMode->currentIndex() == kLightOpen);
}

void CLPRRealPlayConfigWidget::onUpdateGetLPRLightControl(long device, int channel, int function, int result,
                                                          const QByteArray &record)
{
    if (!m_device.owns(device, channel, function, LprFunction::LPRLightControl))
        return;
    LprDevice::takeRecord(m_lightRecord, result, record);
    showLightRecord();
}

void CLPRRealPlayConfigWidget::onUpdateSetLPRLightControl(long, int, int, int) {}

void CLPRRealPlayConfigWidget::onRecognizeModeChanged(int index)
{
    if (index < 0)
        return;
    m_recognizeRecord.mode = static_cast<unsigned char>(index);
    m_device.write(LprFunction::LPRRecognizeMode, &m_recognizeRecord);
}

void CLPRRealPlayConfigWidget::onUpdateGetLPRRecognizeMode(long device, int channel, int function, int result,
                                                           const QByteArray &record)
{
    if (!m_device.owns(device, channel, function, LprFunction::LPRRecognizeMode))
        return;
    LprDevice::takeRecord(m_recognizeRecord, result, record);
    const QSignalBlocker blocker(comboBoxRecognizeMode);
    if (m_recognizeRecord.mode < comboBoxRecognizeMode->count())
        comboBoxRecognizeMode->setCurrentIndex(m_recognizeRecord.mode);
}

void CLPRRealPlayConfigWidget::onUpdateSetLPRRecognizeMode(long, int, int, int) {}

void CLPRRealPlayConfigWidget::onBtnRecognize()
{
    m_recognizeTrigger.trigger = 1;
    m_device.write(LprFunction::LPRRecognizeTrigger, &m_recognizeTrigger);
}

void CLPRRealPlayConfigWidget::onBtnOpenGate()
{
    m_openGateRecord.open = 1;
    m_openGateRecord.value = 0;
    m_device.write(LprFunction::LPROpenGateConfig, &m_openGateRecord);
}

void CLPRRealPlayConfigWidget::onUpdateSetOpenGateConfig(long device, int channel, int function, int result)
{
    if (!m_device.owns(device, channel, function, LprFunction::LPROpenGateConfig))
        return;
    FancyMessageBox::showMessage(LprDevice::succeeded(result) ? tr("Open Gate Config Success")
                                                              : tr("Open Gate Config Failed"));
}

void CLPRRealPlayConfigWidget::onBtnSaveLedShow()
{
    QString refusal;
    if (!ledShowFields().toRecord(&m_ledShowRecord, &refusal)) {
        FancyMessageBox::showMessage(refusal);
        return;
    }
    m_device.write(LprFunction::LPRLedShowConfig, &m_ledShowRecord);
}

void CLPRRealPlayConfigWidget::onUpdateGetLedShowConfig(long, int, int, int, const QByteArray &) {}

void CLPRRealPlayConfigWidget::onUpdateSetLedShowConfig(long device, int channel, int function, int result)
{
    if (!m_device.owns(device, channel, function, LprFunction::LPRLedShowConfig))
        return;
    FancyMessageBox::showMessage(LprDevice::succeeded(result) ? tr("Set Led Show Config Success")
                                                              : tr("Set Led Show Config Failed"));
}

void CLPRRealPlayConfigWidget::onShowTypeChanged(int index)
{
    LedShowFields::showDataUnit(index, labelData, labelData2);
}

void CLPRRealPlayConfigWidget::onLineNoChanged(int) {}

void CLPRRealPlayConfigWidget::onBtnLedConfig()
{
    if (!m_configDialog) {
        m_configDialog = new CLprConfigDialog(this);
        m_configDialog->resize(kConfigDialogSize);
    }
    m_configDialog->setDevice(m_device.id(), m_device.channel());
    m_configDialog->exec();
}

// The snapshot's picture arrives as capturePictureByPlateFunction.
void CLPRRealPlayConfigWidget::onBtnSetArea()
{
    CDeviceConfigTransport::instance()->capturePlatePicture(m_device.id(), m_device.channel());
}

// A snapshot of another camera is not this panel's to edit.
void CLPRRealPlayConfigWidget::onCapturePictureByPlateFunction(long device, int channel, int, const QString &path)
{
    if (device != m_device.id() || channel != m_device.channel())
        return;
    if (!m_areaDialog)
        m_areaDialog = new CLPRPlateAreaSetDialog(this);
    m_areaDialog->setDevice(m_device.id(), m_device.channel());
    m_areaDialog->setAreaConfig(nullptr, path);
    m_areaDialog->exec();
}

// A name without time or plate fields is still listed, with those cells empty.
void CLPRRealPlayConfigWidget::addPlateInfo(long deviceId, const QString &picturePath)
{
    const QString fileName = picturePath.section(QLatin1Char('/'), -1);
    const QStringList fields = fileName.left(fileName.size() - kExtensionLength).split(QLatin1Char('_'));
    const QDateTime time = QDateTime::fromString(fields.value(kTimeField), QStringLiteral("yyyyMMddhhmmsszzz"));
    if (m_plateModel->rowCount() >= kMaxPlateRows)
        m_plateModel->removeRow(m_plateModel->rowCount() - 1);
    m_plateModel->insertRow(0, {centredCell(deviceName(deviceId)),
                                centredCell(time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                                           : QString()),
                                centredCell(fields.value(kPlateField))});
}
