#include "CRealPlayWidget.h"

#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMemoryHeadroom.h"
#include "CSystemState.h"
#include "CVToolBtnPanel.h"
#include "CVideoFrame.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "MotionRegionOutline.h"
#include "SkinColor.h"

#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const int kLayouts[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
constexpr int kLayoutCount = int(sizeof kLayouts / sizeof kLayouts[0]);
constexpr int kMainStream = 0;
constexpr int kSubStream = 1;
// Beside the 210-pixel system-state strip in the left column, which is 865
// pixels wide at the default window size of 1080 x 720.
constexpr int kToolPanelMinimum = 640;

} // namespace

CRealPlayWidget::CRealPlayWidget(QWidget *parent, int windowBase)
    : CDropWidget(parent), m_windowBase(windowBase), m_pageIndex(windowBase / kWindowsPerPage),
      m_currentWindow(windowBase)
{
    setObjectName(QStringLiteral("MainWidget_CRealPlayWidget"));
    // Face results travel by value in queued signals.
    qRegisterMetaType<Tavrin_AIFaceInfo_CV_Face>("Tavrin_AIFaceInfo_CV_Face");
    m_groupOpenTimer = new QTimer(this);
    m_groupOpenTimer->setInterval(kGroupOpenPacingMs);
    connect(m_groupOpenTimer, &QTimer::timeout, this, &CRealPlayWidget::openNextGroupDevice);
    buildPage();
    connectParts();
}

void CRealPlayWidget::buildPage()
{
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(3, 3, 3, 3);
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);

    m_display = new CDisplayWidget(this, CDisplayWidget::ModeLive, m_windowBase, 4);
    m_display->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
    m_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    left->addWidget(m_display);
    m_display->setWindowMode(4);

    m_toolPanel = new CVToolBtnPanel(kLayouts, kLayoutCount, this, 0);
    m_toolPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolPanel->setMinimumWidth(kToolPanelMinimum);
    m_toolPanel->setMaximumSize(65535, 50);
    m_toolPanel->setObjectName(QStringLiteral("VToolBtnPanel"));
    m_systemState = new CSystemState(this);
    auto *bottom = new QGridLayout;
    bottom->addWidget(m_systemState, 0, 0, 3, 3);
    bottom->addWidget(m_toolPanel, 1, 4, 1, 8);
    left->addLayout(bottom);

    auto *right = new QHBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    m_toggleButton = new QToolButton(this);
    m_toggleButton->setObjectName(QStringLiteral("ToggleButton"));
    m_toggleButton->setCheckable(true);
    m_toggleButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_toggleButton->setFixedWidth(9);
    m_toggleButton->setToolTip(tr("Toggle"));
    QIcon arrows;
    arrows.addFile(getSkinPath() + QStringLiteral("/icons/PanelLeftArrow.png"), QSize(), QIcon::Normal, QIcon::Off);
    arrows.addFile(getSkinPath() + QStringLiteral("/icons/PanelRightArrow.png"), QSize(), QIcon::Normal, QIcon::On);
    m_toggleButton->setIcon(arrows);
    m_toggleButton->setIconSize(QSize(9, 192));
    connect(m_toggleButton, &QToolButton::clicked, this, &CRealPlayWidget::onToggleDeviceTree);
    m_deviceTree = new CDeviceTreeWidget(this, 0);
    m_deviceTree->setMinimumSize(200, 200);
    m_deviceTree->setMaximumSize(200, 65535);
    m_deviceTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    right->addWidget(m_toggleButton);
    right->addWidget(m_deviceTree);

    outer->addLayout(left);
    outer->addLayout(right);
}

void CRealPlayWidget::connectParts()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    CDisplayWidget *d = m_display;
    CDeviceTreeWidget *t = m_deviceTree;
    CVToolBtnPanel *p = m_toolPanel;
    connect(this, &CRealPlayWidget::emitChangeWindowMode, d, &CDisplayWidget::changeWindowMode);
    connect(this, &CRealPlayWidget::emitMaximizeWindow, d, &CDisplayWidget::onShowFullScreen);
    connect(this, &CRealPlayWidget::emitUpdateTourStatus, p, &CVToolBtnPanel::updateTourStatus);
    connect(this, &CRealPlayWidget::emitSelectDeviceChannel, t, &CDeviceTreeWidget::onSelectDeviceChannel);
    connect(this, &CRealPlayWidget::emitUpdateRecordStatus, p, &CVToolBtnPanel::updateRecordStatus);
    connect(this, &CRealPlayWidget::emitUpdateTourTaskList, p, &CVToolBtnPanel::updateTourTask);
    connect(p, &CVToolBtnPanel::changeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode);
    connect(p, &CVToolBtnPanel::triggerFunction, this, &CRealPlayWidget::onTriggerFunction);
    connect(p, &CVToolBtnPanel::saveValumeData, this, &CRealPlayWidget::onSaveValumeData);
    connect(d, &CDisplayWidget::gotoFunctionWidget, this, &CRealPlayWidget::emitGotoFunctionWidget);
    connect(d, &CDisplayWidget::stopAlarmLink, this, &CRealPlayWidget::onTriggerFunction);
    connect(d, &CDisplayWidget::changeStream, this, &CRealPlayWidget::onRealPlay);
    connect(d, &CDisplayWidget::stopVideo, this, &CRealPlayWidget::onStopVideo);
    connect(d, &CDisplayWidget::activeWnd, this, &CRealPlayWidget::onActiveWnd);
    connect(d, &CDisplayWidget::capture, this, &CRealPlayWidget::onCapture);
    connect(d, &CDisplayWidget::startRecord, this, &CRealPlayWidget::onStartRecord);
    connect(d, &CDisplayWidget::stopRecord, this, &CRealPlayWidget::onStopRecord);
    connect(d, &CDisplayWidget::openSound, this, &CRealPlayWidget::onOpenSound);
    connect(d, &CDisplayWidget::closeSound, this, &CRealPlayWidget::onCloseSound);
    connect(d, &CDisplayWidget::ptzControl, this, &CRealPlayWidget::onPTZControl);
    connect(d, &CDisplayWidget::cruiseControl, this, &CRealPlayWidget::onCruiseControl);
    connect(d, &CDisplayWidget::changeFishMode, this, &CRealPlayWidget::onChangeFishMode);
    connect(d, &CDisplayWidget::openVideoByDrag, this, &CRealPlayWidget::onOpenVideoByDrag);
    connect(t, &CDeviceTreeWidget::realPlay, this, &CRealPlayWidget::onRealPlay);
    connect(t, &CDeviceTreeWidget::stopRealPlay, this, &CRealPlayWidget::onStopRealPlay);
    connect(t, &CDeviceTreeWidget::playDevice, this, &CRealPlayWidget::onPlayDevice);
    connect(t, &CDeviceTreeWidget::stopDevice, this, &CRealPlayWidget::onStopDevice);
    connect(t, &CDeviceTreeWidget::doubleClickedView, this, &CRealPlayWidget::onPlayView);
    connect(t, &CDeviceTreeWidget::rebootDevice, this, &CRealPlayWidget::onRebootDevice);
    connect(t, &CDeviceTreeWidget::synDeviceTime, this, &CRealPlayWidget::onSynDeviceTime);
    connect(t, &CDeviceTreeWidget::devAlarmOut, this, &CRealPlayWidget::onDevAlarmOut);
    connect(t, &CDeviceTreeWidget::syncDeviceTimeByGroup, this, &CRealPlayWidget::onSyncDeviceTimeByGroup);
    connect(t, &CDeviceTreeWidget::talk, this, &CRealPlayWidget::onTalk);
    connect(t, &CDeviceTreeWidget::removeGroup, this, &CRealPlayWidget::onRemoveGroup);
    connect(t, &CDeviceTreeWidget::autoRealPlayByGroup, this, &CRealPlayWidget::onAutoRealPlayByGroup);
    connect(t, &CDeviceTreeWidget::loginDevice, this, &CRealPlayWidget::onLoginDevice);
    connect(t, &CDeviceTreeWidget::logoutDevice, this, &CRealPlayWidget::onLogoutDevice);
    connect(t, &CDeviceTreeWidget::dragStart, this, &CRealPlayWidget::onDragStart);
    connect(gateway, &CGlobalLogic::showVideoRsp, d, &CDisplayWidget::onOpenVideo);
    connect(gateway, &CGlobalLogic::closeVideoRsp, d, &CDisplayWidget::onCloseVideo);
    connect(gateway, &CGlobalLogic::showFullScreenSig, d, &CDisplayWidget::onShowFullScreen);
    connect(gateway, &CGlobalLogic::resolutionChanged, d, &CDisplayWidget::changeRealResolution);
    connect(gateway, &CGlobalLogic::changeVideoProportion, d, &CDisplayWidget::videoProportionChanged);
    connect(gateway, &CGlobalLogic::closeAllVideoByClose, this, &CRealPlayWidget::closeAllVideo);
    connect(gateway, &CGlobalLogic::deviceConfigUpdated, this, &CRealPlayWidget::onGetDevConfig);
    connect(gateway, &CGlobalLogic::deviceConfigSaved, this, &CRealPlayWidget::onDeviceConfigSaved);
    connect(gateway, &CGlobalLogic::updateRecordStatus, this, &CRealPlayWidget::onUpdateRecordStatus);
    connect(gateway, &CGlobalLogic::showFishEyeEnable, this, &CRealPlayWidget::onShowFishEyeEnable);
    connect(gateway, &CGlobalLogic::openVideoFailed, this, &CRealPlayWidget::onOpenVideoFailed);
    connect(gateway, &CGlobalLogic::ptzResult, this, &CRealPlayWidget::onPtzResult);
    connect(gateway, &CGlobalLogic::recordStartRefused, this, &CRealPlayWidget::onRecordStartRefused);
}

// ---- window mode and current window ------------------------------------------------

int CRealPlayWidget::getWindowMode() const { return m_display->getWindowMode(); }

void CRealPlayWidget::setWindowMode(int windowCount) { m_display->setWindowMode(windowCount); }

void CRealPlayWidget::setCurrentWindow(int window)
{
    if (window < m_windowBase || window >= m_windowBase + kWindowsPerPage) {
        m_currentWindow = m_windowBase;
        return;
    }
    m_currentWindow = window;
    m_display->setActiveWndNo(window);
}

int CRealPlayWidget::windowOfIndex(int index)
{
    setCurrentWindow(m_windowBase + index);
    return m_currentWindow;
}

int CRealPlayWidget::layoutFor(int needed)
{
    for (int layout : kLayouts)
        if (layout >= needed)
            return layout;
    return kLayouts[kLayoutCount - 1];
}

int CRealPlayWidget::chooseStream(int stream, int source) const
{
    if (source == 1 || !CMainIni::getAutoStream())
        return stream;
    const int windows = getWindowMode();
    if (windows <= 4)
        return kMainStream;
    if (windows >= 9)
        return kSubStream;
    return m_currentWindow == m_windowBase ? kMainStream : kSubStream;
}

// ---- opening and closing --------------------------------------------------------

bool CRealPlayWidget::refuseForMemory() const
{
    // Without a figure nothing is refused.
    const int available = CMemoryHeadroom::availableMB();
    if (available < 0 || available >= kMainStreamCostMB)
        return false;
    FancyMessageBox::showMessage(tr("Memory Not Enough !"));
    return true;
}

void CRealPlayWidget::onRealPlay(long deviceId, int channel, int stream, int source)
{
    if (refuseForMemory())
        return;
    startOpen(deviceId, channel, m_currentWindow, chooseStream(stream, source));
    requestMotionRegion(deviceId, channel);
}

void CRealPlayWidget::startOpen(long deviceId, int channel, int window, int stream)
{
    // An earlier failure's text stays only until the cell is tried again.
    m_display->showOpenError(window, QString());
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    gateway->stopPreview(int(deviceId), channel);
    gateway->startPreview(int(deviceId), channel, window, stream);
}

void CRealPlayWidget::onOpenVideoFailed(int window, int result)
{
    if (window < m_windowBase || window >= m_windowBase + kWindowsPerPage)
        return;
    m_display->showOpenError(window, CGlobalLogic::getErrorString(result));
    // The cell stays empty, so the next open goes there again.
    setCurrentWindow(window);
}

void CRealPlayWidget::requestMotionRegion(long deviceId, int channel)
{
    m_display->setRegionOutline(m_currentWindow, 0, 0, 0, 0);
    m_motionWindows.insert(qMakePair(deviceId, channel), m_currentWindow);
    // The answer brings its own copy of the record (deviceConfigUpdated).
    CGlobalLogic::Instance()->getDeviceConfig(int(deviceId), channel, kMotionCommandFirst + m_pageIndex, nullptr,
                                              kMotionRecordSize, -1);
}

void CRealPlayWidget::onOpenVideoByDrag(long deviceId, int channel, int window)
{
    if (refuseForMemory())
        return;
    startOpen(deviceId, channel, window, kMainStream);
    // The drop made its cell current; the next open must not replace it.
    if (window == m_currentWindow)
        activateNextFreeCell(window);
}

void CRealPlayWidget::activateNextFreeCell(int after)
{
    const int count = getWindowMode();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    for (int step = 1; step < count; ++step) {
        const int index = (after - m_windowBase + step) % count;
        if (m_display->getWndVideoInfo(index) <= 0 && !gateway->isWindowPlaying(m_windowBase + index)) {
            setCurrentWindow(m_windowBase + index);
            return;
        }
    }
}

void CRealPlayWidget::onStopRealPlay(long deviceId, int channel)
{
    CGlobalLogic::Instance()->stopPreview(int(deviceId), channel);
}

void CRealPlayWidget::onStopVideo(int window)
{
    setCurrentWindow(window);
    CGlobalLogic::Instance()->stopPreviewByWnd(m_currentWindow);
}

void CRealPlayWidget::onPlayDevice(long deviceId, int stream)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    const int first = m_currentWindow;
    int windows = getWindowMode();
    int count = gateway->getOnlineChannelCount(int(deviceId));
    if (first + count >= m_windowBase + windows) {
        emit emitChangeWindowMode(layoutFor(first + count - m_windowBase));
        windows = getWindowMode();
    }
    const int cost = stream != kMainStream ? kSubStreamCostMB : kMainStreamCostMB;
    const int available = CMemoryHeadroom::availableMB();
    const int budget = available < 0 ? count : available / cost;
    if (budget < count) {
        count = qMax(0, budget);
        FancyMessageBox::showMessage(tr("The remaining memory is not enough to open all channels of the device!"));
    }
    // Without room for one channel the windows playing stay as they are.
    if (count == 0)
        return;
    gateway->stopDevicePreview(int(deviceId));
    const int opened = gateway->startDevicePreview(int(deviceId), first, m_windowBase, count, stream, windows);
    if (first + opened <= m_windowBase + windows)
        setCurrentWindow(first + opened);
}

void CRealPlayWidget::onStopDevice(long deviceId) { CGlobalLogic::Instance()->stopDevicePreview(int(deviceId)); }

void CRealPlayWidget::onAutoRealPlayDevice()
{
    for (const Tavrin_DeviceGroupInfo &group : CGlobalLogic::allGroups())
        for (const Tavrin_DeviceInfo &device : CGlobalLogic::devicesOfGroup(group.ID))
            if (device.LoginHandle > 0)
                onPlayDevice(device.ID, kMainStream);
}

void CRealPlayWidget::onAutoRealPlayByGroup(long groupId, int stream)
{
    // Each listed device takes one step of the pacing, opened or not.
    for (const Tavrin_DeviceInfo &device : CGlobalLogic::devicesOfGroup(int(groupId)))
        m_groupOpenQueue.append(qMakePair(device.LoginHandle > 0 ? long(device.ID) : 0L, stream));
    if (!m_groupOpenTimer->isActive())
        openNextGroupDevice();
}

void CRealPlayWidget::openNextGroupDevice()
{
    if (m_groupOpenQueue.isEmpty()) {
        m_groupOpenTimer->stop();
        return;
    }
    const QPair<long, int> next = m_groupOpenQueue.takeFirst();
    if (next.first > 0)
        onPlayDevice(next.first, next.second);
    m_groupOpenTimer->start();
}

void CRealPlayWidget::closeAllVideo(int windowBase)
{
    if (windowBase == m_windowBase)
        m_display->closeAllVideo();
}

// ---- activation, answers ---------------------------------------------------------

void CRealPlayWidget::onActiveWnd(int index)
{
    setCurrentWindow(m_windowBase + index);
    const long info = m_display->getWndVideoInfo(index);
    if (info <= 0)
        return;
    const long deviceId = deviceOfInfo(info);
    const int channel = channelOfInfo(info);
    emit emitSelectDeviceChannel(deviceId, channel);
    requestVolume(deviceId, channel);
}

void CRealPlayWidget::onGetDevConfig(long deviceId, int channel, int command, QByteArray data, int length,
                                     int result)
{
    if (command == kMotionCommandFirst + m_pageIndex)
        applyMotionRegion(deviceId, channel, data, length, result);
    else if (command == kVolumeCommandFirst + m_pageIndex)
        applyVolume(deviceId, channel, data, length, result);
}

void CRealPlayWidget::applyMotionRegion(long deviceId, int channel, const QByteArray &data, int length, int result)
{
    if (length != kMotionRecordSize)
        return;
    const QPair<long, int> key(deviceId, channel);
    const int target = m_motionWindows.value(key, m_currentWindow);
    m_motionWindows.remove(key);
    const QRect outline = result > 0 ? MotionRegionOutline::compute(data, channel) : QRect();
    m_display->setRegionOutline(target, outline.x(), outline.y(), outline.width(), outline.height());
    // A failed open keeps its cell for the next one.
    if (m_display->openError(target).isEmpty())
        m_display->activeNextWnd(false);
}

void CRealPlayWidget::onUpdateRecordStatus(long, int, int window, bool)
{
    // The button shows the window's record switch: a recording that a full
    // disk ended starts again by itself while the switch is on.
    const int index = window - m_windowBase;
    if (index >= 0 && index < kWindowsPerPage)
        m_display->setRecordState(index, CGlobalLogic::Instance()->isRecordSwitchedOn(window));
}

void CRealPlayWidget::onRecordStartRefused(long, int, int window, int reason)
{
    const int index = window - m_windowBase;
    if (index < 0 || index >= kWindowsPerPage)
        return;
    m_display->setRecordState(index, CGlobalLogic::Instance()->isRecordSwitchedOn(window));
    FancyMessageBox::showMessage(QStringLiteral("%1,%2").arg(tr("Record failed"), recordRefusalText(reason)));
}

QString CRealPlayWidget::recordRefusalText(int reason)
{
    switch (reason) {
    case TAVRIN_ERR_NO_RECORD_DISK: return tr("No record disk with free space");
    case TAVRIN_ERR_RECORD_FOLDER: return tr("The record folder cannot be written");
    case TAVRIN_ERR_NOTHING_PLAYING: return tr("No video in the window");
    default: return CGlobalLogic::getErrorString(reason);
    }
}

void CRealPlayWidget::onChangeFishMode(int window, int mode)
{
    CGlobalLogic::Instance()->setFishEyeMode(window, mode);
}

void CRealPlayWidget::onShowFishEyeEnable(int, long, int)
{
    // The cells show the fisheye tools themselves.
}

// ---- tree commands with a plain gateway call ----------------------------------------

void CRealPlayWidget::onSynDeviceTime(long deviceId) { CGlobalLogic::Instance()->sycDeviceTime(int(deviceId)); }
void CRealPlayWidget::onRemoveGroup(long groupId) { CGlobalLogic::Instance()->removeGroup(int(groupId)); }
void CRealPlayWidget::onLoginDevice(long deviceId) { CGlobalLogic::Instance()->deviceLogin(int(deviceId)); }
void CRealPlayWidget::onLogoutDevice(long deviceId) { CGlobalLogic::Instance()->deviceLogout(int(deviceId)); }

void CRealPlayWidget::onDragStart(long deviceId, int channel, int mode)
{
    if (mode != 0)
        return;
    const QByteArray text = QStringLiteral("%1_%2").arg(deviceId).arg(channel).toLocal8Bit();
    qCDebug(lcLiveView).noquote() << "CRealPlayWidget Start Drag " << text << "**********";
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(CVideoFrame::ChannelMimeType), text);
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

// ---- showing -----------------------------------------------------------------------

void CRealPlayWidget::showEvent(QShowEvent *event)
{
    CDropWidget::showEvent(event);
    emit emitUpdateTourTaskList();
    CGlobalLogic::Instance()->setPlayRenderStatus(m_windowBase, m_windowBase + kWindowsPerPage, 1);
    if (CMainIni::getAutoRealPlay()) {
        setCurrentWindow(m_windowBase);
        onAutoRealPlayDevice();
    }
}

void CRealPlayWidget::hideEvent(QHideEvent *event)
{
    CDropWidget::hideEvent(event);
    CGlobalLogic::Instance()->setPlayRenderStatus(m_windowBase, m_windowBase + kWindowsPerPage, 0);
}
