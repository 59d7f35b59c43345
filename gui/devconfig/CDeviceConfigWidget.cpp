#include "CDeviceConfigWidget.h"

#include "CConfigPageBase.h"
#include "CDeviceConfigPanel.h"
#include "CDeviceConfigTransport.h"
#include "CDeviceTreeWidget.h"
#include "ConfigCommandTable.h"
#include "GuiLogging.h"
#include "SkinColor.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CExceptionHandling.h"
#include "alarm/CVideoDetectConfig.h"
#include "encode/CChannelModeConfig.h"
#include "encode/CDigitalChannelConfig.h"
#include "encode/CDigitalChannelStatusConfig.h"
#include "encode/CEncodeConfig.h"
#include "encode/COutputModeConfig.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CFaceMotionDetectConfig.h"
#include "intelligent/CIntelligentAlarmConfig.h"
#include "intelligent/CVideoAnalyseConfig.h"
#include "network/CNetworkConfig.h"
#include "storage/CDiskConfig.h"
#include "storage/CRecordConfig.h"
#include "storage/CSnapConfig.h"
#include "storage/CSnapScheduleConfig.h"
#include "storage/CUserManagerConfig.h"
#include "system/CCameraParamConfig.h"
#include "system/COtherToolFunctionConfig.h"
#include "system/CPTZConfig.h"
#include "system/CResumeDefaultConfig.h"
#include "system/CSystemConfig.h"
#include "system/CSystemVersion.h"
#include "system/cuartconfig.h"

#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "FancyMessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QStackedLayout>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kTreeMode = 8;
constexpr int kTreeWidth = 200;

struct PanelButton
{
    int group;
    int id;
    const char *caption;
    const char *whatsThis;
    const char *icon;
    const char *imageName;
};

#define TR(text) QT_TRANSLATE_NOOP("CDeviceConfigWidget", text)
const PanelButton kPanelButtons[] = {
    {3, 33, TR("System Config"), TR("System Config"), "SystemConfig.png", "SystemConfig"},
    {3, 17, TR("Network"), TR("Network"), "Network.png", "Network"},
    {3, 18, TR("Encode Config"), TR("Encode Config"), "EncodeConfig.png", "EncodeConfig"},
    {3, 20, TR("Camera Param"), TR("Camera Param"), "CameraParam.png", "CameraParam"},
    {3, 43, TR("Overlay"), TR("Overlay"), "OutputMode.png", "OutputMode"},
    {3, 19, TR("PTZ Config"), TR("PTZ Config"), "PTZConfig.png", "PTZConfig"},
    {3, 21, TR("UART Config"), TR("UART Config"), "Network.png", "Network"},
    {3, 34, TR("Version Info"), TR("Version Info"), "VersionInfo.png", "VersionInfo"},
    {4, 23, TR("Video Detect"), TR("Video Detect"), "VideoDetect.png", "VideoDetect"},
    {4, 51, TR("Smart alert"), TR("Smart alert"), "VideoDetect.png", "VideoDetect"},
    {4, 22, TR("Abnormality"), TR("Exception Handling"), "ExceptionHandling.png", "ExceptionHandling"},
    {4, 24, TR("Intelligent Analyse"), TR("Intelligent Analyse"), "AlarmInfoVideoAnalyse.png",
     "AlarmInfoVideoAnalyse"},
    {4, 25, TR("Face Detect"), TR("Face Detect"), "FaceMotionDetect.png", "FaceMotionDetect"},
    {4, 26, TR("License Plate Detect"), TR("License Plate Detect"), "LicensePlateDetect.png", "LicensePlateDetect"},
    {4, 27, TR("Alarm Input"), TR("Alarm Input"), "AlarmIn.png", "AlarmIn"},
    {4, 28, TR("Alarm Output"), TR("Alarm Output"), "AlarmOut.png", "AlarmOut"},
    {4, 29, TR("IntelligentAlarm"), TR("IntelligentAlarm"), "LicensePlateRecognition.png", "IntelligentAlarm"},
    {5, 30, TR("Disk Manager"), TR("Disk Manager"), "DiskManager.png", "DiskManager"},
    {5, 31, TR("Record Config"), TR("Record Config"), "RecordSettings.png", "RecordSettings"},
    {5, 32, TR("Snap Config"), TR("Snap Config"), "Pictures.png", "Pictures"},
    {5, 52, TR("Snap Config"), TR("Snap Config"), "Pictures.png", "Pictures"},
    {6, 40, TR("Digital Channel"), TR("Digital Channel"), "DigitalChannel.png", "DigitalChannel"},
    {6, 41, TR("Channel Mode"), TR("Channel Mode"), "ChannelMode.png", "ChannelMode"},
    {6, 42, TR("Channel Status"), TR("Channel Status"), "ChannelStatus.png", "ChannelStatus"},
    {6, 36, TR("User Manager"), TR("User Manager"), "DeviceUserManager.png", "DeviceUserManager"},
    {6, 37, TR("Default"), TR("Default"), "Default.png", "Default"},
    {6, 38, TR("More"), TR("More"), "MoreFunction.png", "MoreFunction"},
};
#undef TR

// Commands with replies or results of their own (the command table's ids).
enum Command {
    CmdEmailTest = 6,
    CmdDdnsState = 9,
    CmdDdnsRegister = 10,
    CmdPushClear = 25,
    CmdDisk = 36,
    CmdOutputMode = 42,
    CmdAlarmInput = 50,
    CmdUserFirst = 55,
    CmdUserLast = 61,
    CmdDigitalChannel = 63,
    CmdRemoteChannel = 64,
    CmdRemoteSearch = 65,
    CmdModifyDeviceIp = 66,
    CmdExportImport = 69,
};

// Function ids whose pages must not stay up when the device type changes,
// and the two snapshot pages.
constexpr int kDigitalChannelFunction = 40;
constexpr int kChannelModeFunction = 41;
constexpr int kChannelStatusFunction = 42;
constexpr int kSnapFunction = 32;
constexpr int kSnapScheduleFunction = 52;

constexpr int kSavedNeedsReboot = -100;
constexpr int kSingleUpgrade = 1;      // upgrade kind of one device
constexpr int kUpgradeFailedStep = 0;
constexpr int kChannelNameTooLong = -40;
constexpr int kConnected = 1;
constexpr int kWifiListSize = 4484;

bool readRecord(CDeviceConfigTransport *transport, long device, Tavrin_DeviceInfo *record)
{
    return device > 0 && transport->getDeviceInfo(device, record) > 0;
}

// A tab container has a form once one of its tabs has. The network
// container makes its tabs at its first show, and its TCP/IP tab always has one.
bool hasForm(QWidget *page)
{
    if (auto *configPage = qobject_cast<CConfigPageBase *>(page))
        return configPage->hasForm();
    if (qobject_cast<CNetworkConfig *>(page))
        return true;
    // The intelligent-alarm tabs are made at the first show that offers them.
    if (qobject_cast<CIntelligentAlarmConfig *>(page))
        return true;
    const QList<CConfigPageBase *> tabs = page->findChildren<CConfigPageBase *>();
    return std::any_of(tabs.begin(), tabs.end(), [](const CConfigPageBase *tab) { return tab->hasForm(); });
}

} // namespace

CDeviceConfigWidget::CDeviceConfigWidget(QWidget *parent)
    : CDropWidget(parent), m_transport(CDeviceConfigTransport::instance())
{
    setObjectName(QStringLiteral("MainWidget_CDeviceConfigWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_tree = new CDeviceTreeWidget(this, kTreeMode);
    m_tree->setMinimumSize(kTreeWidth, kTreeWidth);
    m_tree->setMaximumSize(kTreeWidth, QWIDGETSIZE_MAX);
    m_tree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(m_tree, 0);
    m_stack = new QStackedLayout;
    layout->addLayout(m_stack, 0);
    createPages();
    addPanelButtons();
    connectPages();
    connectTransport();
    qCDebug(lcDevConfig) << "CDeviceConfigWidget    end";
}

void CDeviceConfigWidget::addPage(QWidget *page, std::initializer_list<int> functionIds)
{
    m_stack->addWidget(page);
    for (int id : functionIds)
        m_functionPages.insert(id, page);
    linkReturn(page);
}

// Every page and tab container goes back to the function panel through its
// returnToMainPanel(); the tab containers are plain widgets that declare it.
void CDeviceConfigWidget::linkReturn(QWidget *page)
{
    if (auto *configPage = qobject_cast<CConfigPageBase *>(page))
        connect(configPage, &CConfigPageBase::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
    else
        connect(page, SIGNAL(returnToMainPanel()), this, SLOT(onReturnMainPanel()));
}

void CDeviceConfigWidget::createPages()
{
    m_panel = new CDeviceConfigPanel(this);
    m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->addWidget(m_panel);
    addPage(m_network = new CNetworkConfig(this), {17});
    addPage(m_encode = new CEncodeConfig(this), {18});
    addPage(m_outputMode = new COutputModeConfig(this), {43});
    addPage(m_cameraParam = new CCameraParamConfig(this), {20});
    addPage(m_ptz = new CPTZConfig(this), {19});
    addPage(m_systemVersion = new CSystemVersion(this), {34});
    addPage(m_uart = new cuartconfig(this), {21});
    addPage(m_system = new CSystemConfig(this), {33});
    addPage(m_exception = new CExceptionHandling(this), {22});
    addPage(m_videoDetect = new CVideoDetectConfig(this), {23, 51});
    addPage(m_alarmInput = new CAlarmInputConfig(this), {27});
    addPage(m_alarmOutput = new CAlarmOutputConfig(this), {28});
    addPage(m_videoAnalyse = new CVideoAnalyseConfig(this), {24});
    addPage(m_faceMotion = new CFaceMotionDetectConfig(this), {25});
    addPage(m_carParking = new CCarParkingConfig(this), {26});
    addPage(m_intelligentAlarm = new CIntelligentAlarmConfig(this), {29});
    addPage(m_disk = new CDiskConfig(this), {30});
    addPage(m_record = new CRecordConfig(this), {31});
    addPage(m_snap = new CSnapConfig(this), {32});
    addPage(m_snapSchedule = new CSnapScheduleConfig(this), {52});
    addPage(m_userManager = new CUserManagerConfig(this), {36});
    addPage(m_resumeDefault = new CResumeDefaultConfig(this), {37});
    addPage(m_otherTool = new COtherToolFunctionConfig(this), {38});
    addPage(m_digitalChannel = new CDigitalChannelConfig(this), {40});
    addPage(m_digitalChannelStatus = new CDigitalChannelStatusConfig(this), {42});
    addPage(m_channelMode = new CChannelModeConfig(this), {41});
}

void CDeviceConfigWidget::addPanelButtons()
{
    const QString folder = getSkinPath() + QStringLiteral("/buttons/");
    for (const PanelButton &button : kPanelButtons) {
        m_panel->addFunctionButton(button.group, tr(button.caption), tr(button.whatsThis),
                                   QIcon(folder + QLatin1String(button.icon)), button.id,
                                   QLatin1String(button.imageName));
        m_panel->setFunctionHasForm(button.id, functionHasForm(button.id));
        if (auto *configPage = qobject_cast<CConfigPageBase *>(m_functionPages.value(button.id)))
            configPage->setFunctionCaption(tr(button.caption));
    }
}

void CDeviceConfigWidget::connectPages()
{
    connect(m_outputMode, &COutputModeConfig::capture, this, &CDeviceConfigWidget::onCatchPicture);
    connect(m_outputMode, &COutputModeConfig::saveBuf, this, &CDeviceConfigWidget::onSaveDeviceConfig);
    connect(m_outputMode, &COutputModeConfig::saveConfig, this, &CDeviceConfigWidget::onSaveDeviceConfig);
    connect(this, &CDeviceConfigWidget::updateCapturePic, m_outputMode, &COutputModeConfig::onUpdateCapturePic);
    connect(this, &CDeviceConfigWidget::deviceChanged, m_outputMode, &COutputModeConfig::onDeviceChanged);
    // The container rebinds first, the panel after it.
    connect(m_tree, &CDeviceTreeWidget::channelClicked, this, &CDeviceConfigWidget::onBindDeviceChannel);
    connect(m_tree, &CDeviceTreeWidget::channelClicked, m_panel, &CDeviceConfigPanel::onBindDeviceChannel);
    connect(this, &CDeviceConfigWidget::bindDeviceChannel, this, &CDeviceConfigWidget::onBindDeviceChannel);
    connect(this, &CDeviceConfigWidget::bindDeviceChannel, m_panel, &CDeviceConfigPanel::onBindDeviceChannel);
    connect(m_panel, &CDeviceConfigPanel::functionSelected, this, &CDeviceConfigWidget::onFunctionSelected);
    connect(m_transport, &CDeviceConfigTransport::updateDeviceUpgradeProgress, m_panel,
            &CDeviceConfigPanel::onUpdateDeviceUpgradeProgress);

    connect(m_videoAnalyse, &CVideoAnalyseConfig::ptzControllOrder, this, &CDeviceConfigWidget::onPtzControllOrder);
    connect(m_videoAnalyse, &CVideoAnalyseConfig::catchRulePicture, this, &CDeviceConfigWidget::onCatchRulePicture);
    connect(this, &CDeviceConfigWidget::updateRuleCapturePic, m_videoAnalyse,
            &CVideoAnalyseConfig::updateRuleCapturePic);
    connect(m_carParking, &CCarParkingConfig::catchPicture, this, &CDeviceConfigWidget::onCatchPicture);
    connect(m_intelligentAlarm, &CIntelligentAlarmConfig::catchPicture, this, &CDeviceConfigWidget::onCatchPicture);
    connect(m_videoDetect, &CVideoDetectConfig::catchPicture, this, &CDeviceConfigWidget::onCatchPicture);
    connect(this, &CDeviceConfigWidget::updateCapturePic, m_carParking, &CCarParkingConfig::onUpdateCapturePic);
    connect(this, &CDeviceConfigWidget::updateCapturePic, m_intelligentAlarm,
            &CIntelligentAlarmConfig::updateCapturePic);
    connect(this, &CDeviceConfigWidget::updateCapturePic, m_videoDetect, &CVideoDetectConfig::updateCapturePic);
    connect(m_disk, &CDiskConfig::getConfigByRefush, this, &CDeviceConfigWidget::onGetDeviceConfig);
    connect(this, &CDeviceConfigWidget::updateSaveOpertionStorageInfoResult, m_disk,
            &CDiskConfig::onUpdateSaveOpertionStorageInfoResult);

    connect(this, &CDeviceConfigWidget::getSeviceWifiDevices, m_network, &CNetworkConfig::getSeviceWifiDevices);
    connect(this, &CDeviceConfigWidget::updateNetPMSClearPhoneInfoNum, m_network,
            &CNetworkConfig::updateNetPMSClearPhoneInfoNum);
    connect(this, &CDeviceConfigWidget::updateDDNSStatus, m_network, &CNetworkConfig::updateDDNSStatus);
    connect(this, &CDeviceConfigWidget::updateNetEmailTestResult, m_network,
            &CNetworkConfig::updateNetEmailTestResult);
    connect(m_network, &CNetworkConfig::emitSearchWifiDevices, this, &CDeviceConfigWidget::onSearchWifiDevices);
    connect(m_network, &CNetworkConfig::emitclearPhoneInfoNum, this, &CDeviceConfigWidget::onClearPboneInfoNum);

    connect(this, &CDeviceConfigWidget::updateEncodeBitRateValue, m_encode, &CEncodeConfig::updateEncodeBitRateValue);
    connect(this, &CDeviceConfigWidget::updateQualifiedRate, m_encode, &CEncodeConfig::updateQualifiedRate);
    connect(m_encode, &CEncodeConfig::getCodeStearmValue, this, &CDeviceConfigWidget::ongetCodeStearmValue);
    connect(m_encode, &CEncodeConfig::getCodeStreamValueByFrameChanged, this,
            &CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged);
    connect(m_encode, &CEncodeConfig::saveConfig, this, &CDeviceConfigWidget::onSaveDeviceConfig);

    connect(this, &CDeviceConfigWidget::updateUserManagerResult, m_userManager,
            &CUserManagerConfig::onUpdateUserManagerResult);
    connect(this, &CDeviceConfigWidget::updateUserManagerInfo, m_userManager,
            &CUserManagerConfig::onUpdateUserManagerInfo);
    connect(this, &CDeviceConfigWidget::updateDeviceExportConfig, m_otherTool,
            &COtherToolFunctionConfig::onUpdateExportDeviceConfig);
    connect(this, &CDeviceConfigWidget::updateDeviceImportConfigResult, m_otherTool,
            &COtherToolFunctionConfig::onUpdateDeviceImportConfigResult);
    connect(m_otherTool, &COtherToolFunctionConfig::startUpgrade, this, &CDeviceConfigWidget::onStartUpgrade);
    connect(this, &CDeviceConfigWidget::updateDigRemoteChannelConfig, m_digitalChannel,
            &CDigitalChannelConfig::updateDigRemoteChannelConfig);
    connect(this, &CDeviceConfigWidget::updateDigRemoteChannelSearchDevice, m_digitalChannel,
            &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice);
    connect(this, &CDeviceConfigWidget::updateDigitalChannelModifyDeviceIP, m_digitalChannel,
            &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP);
}

void CDeviceConfigWidget::connectTransport()
{
    connect(m_transport, &CDeviceConfigTransport::deviceConfigUpdated, this, &CDeviceConfigWidget::onDeviceConfigUpdate);
    connect(m_transport, &CDeviceConfigTransport::deviceConfigSaved, this, &CDeviceConfigWidget::onDeviceConfigSaved);
    connect(m_transport, &CDeviceConfigTransport::deviceConfigGetEncodeBitRateValue, this,
            &CDeviceConfigWidget::onDeviceConfigGetEncodeBitRateValue);
    connect(m_transport, &CDeviceConfigTransport::getQualifiedRate, this, &CDeviceConfigWidget::onUpdateQualifiedRate);
    connect(m_transport, &CDeviceConfigTransport::updateDeviceDisconnectStatus, this,
            &CDeviceConfigWidget::onUpdateDeviceDisconnectStatus);
    connect(m_transport, &CDeviceConfigTransport::capturePictureByDeviceConfig, this,
            &CDeviceConfigWidget::onCapturePictureByDeviceConfig);
}

void CDeviceConfigWidget::selectDevice(long deviceId)
{
    m_tree->selectDevice(deviceId);
}

bool CDeviceConfigWidget::functionHasForm(int functionId) const
{
    QWidget *page = m_functionPages.value(functionId);
    return page && hasForm(page);
}

QWidget *CDeviceConfigWidget::currentPage() const
{
    return m_stack->currentWidget();
}

// A show that the program asks for starts at the function panel; the window
// system's own show (a minimized window restored) keeps the open page and
// what the operator typed in it.
void CDeviceConfigWidget::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        m_stack->setCurrentWidget(m_panel);
    CDropWidget::showEvent(event);
}

void CDeviceConfigWidget::onFunctionSelected(int id)
{
    if (QWidget *page = m_functionPages.value(id))
        m_stack->setCurrentWidget(page);
}

void CDeviceConfigWidget::onReturnMainPanel()
{
    m_stack->setCurrentWidget(m_panel);
    m_previews.clear();
}

bool CDeviceConfigWidget::isVisiblePage(int functionId) const
{
    QWidget *page = m_functionPages.value(functionId);
    return page && page->isVisible();
}

bool CDeviceConfigWidget::pagesNeedPanelAfterRebind(int oldType, int newType) const
{
    const bool channelPages = isVisiblePage(kDigitalChannelFunction) || isVisiblePage(kChannelStatusFunction)
        || isVisiblePage(kChannelModeFunction);
    return (oldType != newType && channelPages) || isVisiblePage(kSnapFunction)
        || isVisiblePage(kSnapScheduleFunction);
}

void CDeviceConfigWidget::onBindDeviceChannel(long device, int channel)
{
    if (device != m_boundDevice || channel != m_boundChannel) {
        m_bitRateChannelsAsked.clear();
        Tavrin_DeviceInfo old;
        const int oldType = readRecord(m_transport, m_boundDevice, &old) ? old.DeviceType : 0;
        m_boundDevice = device;
        m_boundChannel = channel;
        Tavrin_DeviceInfo record;
        if (channel == -1 || !readRecord(m_transport, device, &record) || !isMakerProtocolVendor(record.Vendor)) {
            onReturnMainPanel();
        } else {
            if (record.AnalogChannels + record.DigitalChannels > 2 && channel >= 0)
                onReturnMainPanel();
            if (pagesNeedPanelAfterRebind(oldType, record.DeviceType)) {
                onReturnMainPanel();
            } else {
                m_panel->onBindDeviceChannel(device, channel);
                onUpdateCurrentConfigPage();
            }
        }
    }
    m_boundDevice = device;
    m_boundChannel = channel;
    emit deviceChanged(m_boundDevice, m_boundChannel);
}

void CDeviceConfigWidget::onUpdateDeviceDisconnectStatus(long device, int status)
{
    if (device != m_boundDevice)
        return;
    Tavrin_DeviceInfo record;
    if (readRecord(m_transport, device, &record) && status == kConnected)
        emit bindDeviceChannel(device, m_boundChannel);
    else
        emit bindDeviceChannel(0, 0);
}

void CDeviceConfigWidget::onUpdateCurrentConfigPage()
{
    QWidget *page = m_stack->currentWidget();
    if (!page)
        return;
    page->hide();
    page->show();
}

// ---------------------------------------------------------------------------
// Reads and writes

int CDeviceConfigWidget::alarmInputReadFlag()
{
    Tavrin_DeviceInfo record;
    if (!readRecord(m_transport, m_boundDevice, &record))
        return -1;
    if (record.AlarmIn > 0)
        return 0;
    if (record.DigitalChannels > 0 && m_boundChannel >= record.AnalogChannels)
        return 1;
    return -1;
}

void CDeviceConfigWidget::rememberRead(int cmd, char *buffer, int length)
{
    QList<PendingRead> &reads = m_reads[cmd];
    QObject *reader = sender();
    reads.removeIf([&](const PendingRead &read) {
        return (read.hasReader && !read.reader) || read.buffer == buffer || (reader && read.reader == reader);
    });
    reads.append({buffer, length, reader, reader != nullptr, m_boundDevice, m_boundChannel});
}

// A read is answered once: its buffer may be gone after that (a caller's
// stack buffer), so a later reply of the command must not write into it.
QList<CDeviceConfigWidget::PendingRead> CDeviceConfigWidget::takeAnsweredReads(long device, int channel, int cmd)
{
    QList<PendingRead> answered;
    auto it = m_reads.find(cmd);
    if (it == m_reads.end())
        return answered;
    it->removeIf([&](const PendingRead &read) {
        if (!answers(read.device, read.channel, device, channel, cmd))
            return false;
        answered.append(read);
        return true;
    });
    if (it->isEmpty())
        m_reads.erase(it);
    return answered;
}

void CDeviceConfigWidget::fillReadBuffers(const QList<PendingRead> &reads, const QByteArray &data, int length)
{
    for (const PendingRead &read : reads) {
        if (!read.buffer || (read.hasReader && !read.reader))
            continue;
        const qsizetype count = std::min<qsizetype>({qsizetype(length), data.size(), qsizetype(read.length)});
        if (count > 0)
            std::memcpy(read.buffer, data.constData(), size_t(count));
    }
}

// A failed read leaves no earlier record behind in its buffer: the page
// fills itself from it, and must not show another read's record as this one.
void CDeviceConfigWidget::clearReadBuffers(const QList<PendingRead> &reads)
{
    for (const PendingRead &read : reads) {
        if (read.buffer && read.length > 0 && !(read.hasReader && !read.reader))
            std::memset(read.buffer, 0, size_t(read.length));
    }
}

void CDeviceConfigWidget::onGetDeviceConfig(int cmd, char *buffer, int length)
{
    if (m_boundDevice <= 0 || !buffer || length <= 0)
        return;
    const int extra = cmd == CmdAlarmInput ? alarmInputReadFlag() : -1;
    rememberRead(cmd, buffer, length);
    m_transport->getDeviceConfig(m_boundDevice, m_boundChannel, cmd, buffer, length, extra);
}

void CDeviceConfigWidget::onSaveDeviceConfig(int cmd, char *buffer, int length)
{
    m_transport->setDeviceConfig(m_boundDevice, m_boundChannel, cmd, buffer, length);
}

void CDeviceConfigWidget::onSaveDeviceConfigTo(long device, int channel, int cmd, char *buffer, int length)
{
    m_transport->setDeviceConfig(device, channel, cmd, buffer, length);
}

void CDeviceConfigWidget::onClearPboneInfoNum(int cmd, char *buffer, int length)
{
    m_transport->setDeviceConfig(m_boundDevice, m_boundChannel, cmd, buffer, length);
}

bool CDeviceConfigWidget::answers(long readDevice, int readChannel, long device, int channel, int cmd)
{
    return device == readDevice
        && (channel == readChannel || cmd == CmdRemoteChannel || (channel == -1 && cmd == CmdRemoteSearch));
}

bool CDeviceConfigWidget::acceptsReply(int cmd, long device, int channel) const
{
    return answers(m_boundDevice, m_boundChannel, device, channel, cmd);
}

void CDeviceConfigWidget::failRead(const QList<PendingRead> &answered, long device, int channel, int cmd,
                                   int result)
{
    clearReadBuffers(answered);
    emit notifyUpdateConfigResult(cmd, result);
    emit updateConfig(cmd, device, channel, QByteArray(""), 0);
}

void CDeviceConfigWidget::onDeviceConfigUpdate(long device, int channel, int cmd, const QByteArray &data, int length,
                                               int result)
{
    qCDebug(lcDevConfig) << "CDeviceConfigWidget----->>> before";
    const QList<PendingRead> answered = takeAnsweredReads(device, channel, cmd);
    if (!acceptsReply(cmd, device, channel))
        return;
    if (cmd == CmdDdnsState) {
        emit updateDDNSStatus(device, channel, cmd, data, result);
        return;
    }
    const configtable::ConfigCommand *entry = configtable::findConfigCommand(cmd);
    const bool minusOneSucceeds = entry && entry->reply.minusOneSucceeds;
    if (result <= 0 && !(minusOneSucceeds && result == -1)) {
        failRead(answered, device, channel, cmd, result);
        return;
    }
    if (data.isNull())
        return;
    // A reply of another length than the record would leave the page behind
    // its busy overlay; it is told as a failed read instead.
    if (entry && cmd <= configtable::LastCheckedReplyId && entry->reply.length > 0 && length != entry->reply.length) {
        failRead(answered, device, channel, cmd, kWrongReplyLength);
        return;
    }
    fillReadBuffers(answered, data, length);
    if (!routeReply(device, channel, cmd, data, length, result))
        return;
    emit updateConfig(cmd, device, channel, data.left(length), 1);
}

bool CDeviceConfigWidget::routeReply(long device, int channel, int cmd, const QByteArray &data, int length,
                                     int result)
{
    const configtable::ConfigCommand *entry = configtable::findConfigCommand(cmd);
    switch (entry ? entry->reply.route : configtable::ReplyRoute::UpdateConfig) {
    case configtable::ReplyRoute::WifiDevices:
        emit getSeviceWifiDevices(data.left(kWifiListSize));
        return false;
    case configtable::ReplyRoute::UserManagerInfo:
        emit updateUserManagerInfo(device, channel, cmd, data, result);
        return false;
    case configtable::ReplyRoute::RemoteChannelConfig:
        emit updateDigRemoteChannelConfig(device, channel, cmd, data, result);
        return false;
    case configtable::ReplyRoute::RemoteChannelSearch:
        emit updateDigRemoteChannelSearchDevice(device, channel, cmd, data, result, length);
        return false;
    case configtable::ReplyRoute::ExportConfig:
        emit updateDeviceExportConfig(device, channel, cmd, data, result);
        return true;
    default:
        return true;
    }
}

void CDeviceConfigWidget::onDeviceConfigSaved(long device, int channel, int cmd, int result)
{
    switch (cmd) {
    case CmdPushClear: emit updateNetPMSClearPhoneInfoNum(result); return;
    case CmdEmailTest: emit updateNetEmailTestResult(device, channel, result); return;
    case CmdDdnsRegister: emit updateDDNSStatus(device, channel, cmd, QByteArray(), result); return;
    case CmdModifyDeviceIp: emit updateDigitalChannelModifyDeviceIP(device, channel, cmd, result); return;
    case CmdDisk: emit updateSaveOpertionStorageInfoResult(device, channel, cmd, result); return;
    default: break;
    }
    if (cmd >= CmdUserFirst && cmd <= CmdUserLast)
        emit updateUserManagerResult(device, channel, cmd, result);
    if (cmd == CmdOutputMode && result == kChannelNameTooLong) {
        FancyMessageBox::showMessage(tr("channel name is too long"));
        return;
    }
    if (result != kSavedNeedsReboot) {
        emit notifySaveConfigResult(cmd, result);
        if (cmd == CmdExportImport)
            emit updateDeviceImportConfigResult(device, channel, cmd, result);
        if (cmd == CmdDigitalChannel && result > 0)
            m_transport->requestDecoderStatus(device);
        return;
    }
    if (cmd == CmdExportImport) {
        emit updateDeviceImportConfigResult(device, channel, cmd, result);
        return;
    }
    askForReboot(device);
}

void CDeviceConfigWidget::askForReboot(long device)
{
    const QString text = tr("Save Config") + CGlobalLogic::getErrorString(kSavedNeedsReboot) + QLatin1Char(',')
        + tr("Whether to restart immediately?");
    if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), text, tr("Yes"), tr("No")) == 0)
        m_transport->rebootDevice(device);
}

// ---------------------------------------------------------------------------
// Relays

void CDeviceConfigWidget::ongetCodeStearmValue(char *record, int channel, int stream, int *block)
{
    m_bitRateChannelsAsked.insert(channel);
    m_transport->getBitRateValue(m_boundDevice, m_boundChannel, record, channel, stream, block);
}

void CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged(char *record, int channel, char *reference, int stream,
                                                             int *block)
{
    m_bitRateChannelsAsked.insert(channel);
    m_transport->getBitRateValueByFrameChanged(m_boundDevice, m_boundChannel, record, channel, reference, stream,
                                               block);
}

// Bit-rate answers go to the encode page only when they are the binding's
// own: one that comes after the operator bound another device or channel (a
// late answer) would fill that binding's page with the other's rates, and
// its next save with them. A query's answer names the device and the
// record channel asked; the rates that follow an encode read, the channel read.
void CDeviceConfigWidget::onDeviceConfigGetEncodeBitRateValue(long device, int channel, int stream,
                                                              const QByteArray &block, int value)
{
    if (device == m_boundDevice && m_bitRateChannelsAsked.contains(channel))
        emit updateEncodeBitRateValue(stream, block, value);
}

void CDeviceConfigWidget::onUpdateQualifiedRate(long device, int channel, int stream, const QByteArray &block)
{
    if (device == m_boundDevice && channel == m_boundChannel)
        emit updateQualifiedRate(stream, block);
}

void CDeviceConfigWidget::onSearchWifiDevices(char *buffer)
{
    rememberRead(22, buffer, kWifiListSize);
    m_transport->searchWifiDevices(m_boundDevice, m_boundChannel, buffer);
}

int CDeviceConfigWidget::captureBoundChannel()
{
    return m_transport->captureByChannel(m_boundDevice, m_boundChannel < 0 ? 0 : m_boundChannel, m_previews.folder());
}

// A plain request forgets the kind of a rule picture that never came (its
// capture failed): the picture it asks for goes to the plain pages.
void CDeviceConfigWidget::onCatchPicture()
{
    m_pendingRuleKind = 0;
    captureBoundChannel();
}

void CDeviceConfigWidget::onCatchRulePicture(int ruleKind)
{
    m_pendingRuleKind = ruleKind;
    if (captureBoundChannel() <= 0)
        m_pendingRuleKind = 0;
}

void CDeviceConfigWidget::onCapturePictureByDeviceConfig(long, int, int, const QString &path)
{
    if (m_pendingRuleKind != 0)
        emit updateRuleCapturePic(path, m_pendingRuleKind);
    else
        emit updateCapturePic(path);
    m_pendingRuleKind = 0;
}

// The order names the configured channel, not a live window: it goes to the
// bound device and channel, whatever the live view shows, and the rule
// picture is taken there once the camera has moved.
void CDeviceConfigWidget::onPtzControllOrder(int command, int preset, int, int speed, int ruleKind)
{
    m_transport->sendPTZCtrl(m_boundDevice, m_boundChannel < 0 ? 0 : m_boundChannel, command, preset, speed);
    onCatchRulePicture(ruleKind);
}

void CDeviceConfigWidget::onGetCurrentDeviceID(long &out)
{
    out = m_boundDevice;
}

void CDeviceConfigWidget::onStartUpgrade(const QByteArray &data, int length, int mode)
{
    if (length < 0 || length > data.size())
        return;
    const int started = m_transport->startDeviceUpgrade(m_boundDevice, data.constData(), length, mode);
    // A request refused at once never sends a step: the panel says it failed.
    if (started <= 0)
        m_panel->onUpdateDeviceUpgradeProgress(m_boundDevice, 0, kSingleUpgrade, 0, kUpgradeFailedStep, started);
}
