#pragma once

#include "CConfigPreviewFiles.h"
#include "CDropWidget.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

class CAlarmInputConfig;
class CAlarmOutputConfig;
class CCameraParamConfig;
class CCarParkingConfig;
class CChannelModeConfig;
class CDeviceConfigPanel;
class CDeviceConfigTransport;
class CDeviceTreeWidget;
class CDigitalChannelConfig;
class CDigitalChannelStatusConfig;
class CDiskConfig;
class CEncodeConfig;
class CExceptionHandling;
class CFaceMotionDetectConfig;
class CIntelligentAlarmConfig;
class CNetworkConfig;
class COtherToolFunctionConfig;
class COutputModeConfig;
class CPTZConfig;
class CRecordConfig;
class CResumeDefaultConfig;
class CSnapConfig;
class CSnapScheduleConfig;
class CSystemConfig;
class CSystemVersion;
class CUserManagerConfig;
class CVideoAnalyseConfig;
class CVideoDetectConfig;
class QStackedLayout;
class cuartconfig;
struct Tavrin_DeviceInfo;

// The "Device Config" page (page 13 of the factory): the device tree on the
// left, on the right a stack with the function panel and every configuration
// page. It binds the device and channel picked in the tree and is the pages'
// only way to the core library: reads and writes go out for the bound device
// and channel, replies come back checked against the command table, copied
// into the buffer the reading page gave, and turned into the pages' signals.
class CDeviceConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CDeviceConfigWidget(QWidget *parent);

    // Selects the device in the container's device tree.
    void selectDevice(long deviceId);

    long boundDevice() const { return m_boundDevice; }
    int boundChannel() const { return m_boundChannel; }
    CDeviceConfigPanel *panel() const { return m_panel; }
    CDeviceTreeWidget *deviceTree() const { return m_tree; }
    // The page behind a panel function, null for another id.
    QWidget *functionPage(int functionId) const { return m_functionPages.value(functionId); }
    QList<int> functionIds() const { return m_functionPages.keys(); }
    // True when the function's page (or one tab of its tab container) has its form.
    bool functionHasForm(int functionId) const;
    QWidget *currentPage() const;

    // A wrong-length read reply is handed to the page as a failed read with
    // this result ("Unknow Error"), so the page does not stay locked.
    static constexpr int kWrongReplyLength = 0;

signals:
    void updateConfig(int cmd, long device, int channel, const QByteArray &data, int ok);
    void notifyUpdateConfigResult(int cmd, int result);
    void notifySaveConfigResult(int cmd, int result);
    void updateEncodeBitRateValue(int stream, const QByteArray &block, int value);
    void updateQualifiedRate(int stream, const QByteArray &block);
    void getSeviceWifiDevices(const QByteArray &list);
    void updateCapturePic(const QString &path);
    void updateRuleCapturePic(const QString &path, int ruleKind);
    void updateNetPMSClearPhoneInfoNum(int result);
    void updateNetEmailTestResult(long device, int channel, int result);
    void updateDDNSStatus(long device, int channel, int cmd, const QByteArray &data, int result);
    void updateUserManagerResult(long device, int channel, int cmd, int result);
    void updateUserManagerInfo(long device, int channel, int cmd, const QByteArray &data, int length);
    void updateDigRemoteChannelConfig(long device, int channel, int cmd, const QByteArray &data, int result);
    void updateDigRemoteChannelSearchDevice(long device, int channel, int cmd, const QByteArray &data, int result,
                                            int form);
    void updateDigitalChannelModifyDeviceIP(long device, int channel, int cmd, int result);
    void updateDeviceExportConfig(long device, int channel, int cmd, const QByteArray &data, int result);
    void updateDeviceImportConfigResult(long device, int channel, int cmd, int result);
    void updateSaveOpertionStorageInfoResult(long device, int channel, int cmd, int result);
    void bindDeviceChannel(long device, int channel);
    void deviceChanged(long device, int channel);

public slots:
    void onFunctionSelected(int id);
    void onReturnMainPanel();
    void onBindDeviceChannel(long device, int channel);
    void onUpdateDeviceDisconnectStatus(long device, int status);
    void onGetDeviceConfig(int cmd, char *buffer, int length);
    void onSaveDeviceConfig(int cmd, char *buffer, int length);
    // A save for the device and channel a page's record was read from,
    // whatever is bound now.
    void onSaveDeviceConfigTo(long device, int channel, int cmd, char *buffer, int length);
    void onDeviceConfigUpdate(long device, int channel, int cmd, const QByteArray &data, int length, int result);
    void onDeviceConfigSaved(long device, int channel, int cmd, int result);
    void onDeviceConfigGetEncodeBitRateValue(long device, int channel, int stream, const QByteArray &block, int value);
    void onUpdateQualifiedRate(long device, int channel, int stream, const QByteArray &block);
    void onUpdateCurrentConfigPage();
    void ongetCodeStearmValue(char *record, int channel, int stream, int *block);
    void ongetCodeStearmValueByFrameChanged(char *record, int channel, char *reference, int stream, int *block);
    void onSearchWifiDevices(char *buffer);
    void onClearPboneInfoNum(int cmd, char *buffer, int length);
    void onPtzControllOrder(int command, int preset, int target, int speed, int ruleKind);
    void onCatchRulePicture(int ruleKind);
    void onCatchPicture();
    void onCapturePictureByDeviceConfig(long device, int channel, int window, const QString &path);
    void onGetCurrentDeviceID(long &out);
    void onStartUpgrade(const QByteArray &data, int length, int mode);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // A buffer a read of a command was given, with the binding it was made
    // for: filled on the GUI thread by the reply that answers it, then
    // forgotten; a reader that is gone gets nothing.
    struct PendingRead
    {
        char *buffer = nullptr;
        int length = 0;
        QPointer<QObject> reader;
        bool hasReader = false;
        long device = 0;
        int channel = 0;
    };

    void createPages();
    void addPanelButtons();
    void connectPages();
    void connectTransport();
    void addPage(QWidget *page, std::initializer_list<int> functionIds);
    void linkReturn(QWidget *page);
    void rememberRead(int cmd, char *buffer, int length);
    QList<PendingRead> takeAnsweredReads(long device, int channel, int cmd);
    static void fillReadBuffers(const QList<PendingRead> &reads, const QByteArray &data, int length);
    static void clearReadBuffers(const QList<PendingRead> &reads);
    // Whether a reply for (device, channel) answers a read made for (readDevice, readChannel).
    static bool answers(long readDevice, int readChannel, long device, int channel, int cmd);
    bool acceptsReply(int cmd, long device, int channel) const;
    void failRead(const QList<PendingRead> &answered, long device, int channel, int cmd, int result);
    // False when the reply went to its own signal only.
    bool routeReply(long device, int channel, int cmd, const QByteArray &data, int length, int result);
    void askForReboot(long device);
    int captureBoundChannel();
    int alarmInputReadFlag();
    bool pagesNeedPanelAfterRebind(int oldType, int newType) const;
    bool isVisiblePage(int functionId) const;

    QStackedLayout *m_stack = nullptr;
    CDeviceTreeWidget *m_tree = nullptr;
    CDeviceConfigPanel *m_panel = nullptr;
    CNetworkConfig *m_network = nullptr;
    CEncodeConfig *m_encode = nullptr;
    COutputModeConfig *m_outputMode = nullptr;
    CCameraParamConfig *m_cameraParam = nullptr;
    CPTZConfig *m_ptz = nullptr;
    CSystemVersion *m_systemVersion = nullptr;
    CSystemConfig *m_system = nullptr;
    CExceptionHandling *m_exception = nullptr;
    CVideoDetectConfig *m_videoDetect = nullptr;
    CAlarmInputConfig *m_alarmInput = nullptr;
    CAlarmOutputConfig *m_alarmOutput = nullptr;
    CVideoAnalyseConfig *m_videoAnalyse = nullptr;
    CFaceMotionDetectConfig *m_faceMotion = nullptr;
    CCarParkingConfig *m_carParking = nullptr;
    CIntelligentAlarmConfig *m_intelligentAlarm = nullptr;
    CDiskConfig *m_disk = nullptr;
    CRecordConfig *m_record = nullptr;
    CSnapConfig *m_snap = nullptr;
    CSnapScheduleConfig *m_snapSchedule = nullptr;
    CUserManagerConfig *m_userManager = nullptr;
    CResumeDefaultConfig *m_resumeDefault = nullptr;
    COtherToolFunctionConfig *m_otherTool = nullptr;
    cuartconfig *m_uart = nullptr;
    CDigitalChannelConfig *m_digitalChannel = nullptr;
    CDigitalChannelStatusConfig *m_digitalChannelStatus = nullptr;
    CChannelModeConfig *m_channelMode = nullptr;

    long m_boundDevice = 0;
    int m_boundChannel = 0;
    int m_pendingRuleKind = 0;
    // The record channels of the bit-rate queries sent for the binding now.
    QSet<int> m_bitRateChannelsAsked;
    CDeviceConfigTransport *m_transport = nullptr;
    CConfigPreviewFiles m_previews;
    QMap<int, QWidget *> m_functionPages;
    QHash<int, QList<PendingRead>> m_reads; // by command, one entry per reader until answered
};
