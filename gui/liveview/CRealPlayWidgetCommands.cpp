// The live page's commands: volume, window actions, PTZ, function codes with
// the tour toggle, saved views, talk and the tree's device commands.
#include "CRealPlayWidget.h"

#include "CAddViewProjectDlg.h"
#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "CVToolBtnPanel.h"
#include "DeviceItemInfo.h"
#include "FancyMessageBox.h"

#include <cstring>

namespace {

// PTZ codes of the control panel with their own command numbers.
enum PtzCode {
    PtzLastMotion = 13,
    PtzGotoPreset = 14,
    PtzSetPreset = 15,
    PtzRemovePreset = 16,
    PtzStartCruise = 17,
    PtzStopCruise = 18,
    PtzAddCruisePoint = 19,
    PtzRemoveCruisePoint = 20,
    PtzClearCruise = 21,
    PtzAuxiliary = 23,
    PtzSpeed = 24
};

// The device commands of the cruise edits.
enum PtzCommand { PtzCommandAddCruisePoint = 26, PtzCommandRemoveCruisePoint = 27, PtzCommandClearCruise = 30 };

// The command sent for a panel code; -1 when the code sends nothing.
int ptzCommandOf(int code, int value)
{
    switch (code) {
    case PtzGotoPreset: return 19;
    case PtzSetPreset: return 17;
    case PtzRemovePreset: return 18;
    case PtzStartCruise: return 28;
    case PtzStopCruise: return 29;
    case PtzAddCruisePoint: return PtzCommandAddCruisePoint;
    case PtzRemoveCruisePoint: return PtzCommandRemoveCruisePoint;
    case PtzClearCruise: return PtzCommandClearCruise;
    case PtzAuxiliary: return value != 0 ? 24 : 25;
    default: return code >= 0 && code <= PtzLastMotion ? code : -1;
    }
}

constexpr int kViewNothingPlaying = -23;
constexpr int kViewNameExists = -33;

} // namespace

// ---- volume ------------------------------------------------------------------------

void CRealPlayWidget::requestVolume(long deviceId, int channel)
{
    m_volumeSavedSinceRead = false;
    m_volumeRead = qMakePair(deviceId, channel);
    // Until the channel's own answer comes, no other channel's volume shows.
    m_volumeShown = qMakePair(-1L, -1);
    m_toolPanel->setVolumeData(DeviceVolumeRecord{});
    CGlobalLogic::Instance()->getDeviceConfig(int(deviceId), channel, kVolumeCommandFirst + m_pageIndex, nullptr,
                                              int(sizeof(DeviceVolumeRecord)), -1);
}

void CRealPlayWidget::applyVolume(long deviceId, int channel, const QByteArray &data, int length, int result)
{
    // An answer for a channel activated before the last one is stale.
    if (length != int(sizeof(DeviceVolumeRecord)) || m_volumeSavedSinceRead
        || qMakePair(deviceId, channel) != m_volumeRead)
        return;
    DeviceVolumeRecord record{};
    if (result > 0 && data.size() >= int(sizeof record))
        std::memcpy(&record, data.constData(), sizeof record);
    m_volumeShown = m_volumeRead;
    m_toolPanel->setVolumeData(record);
}

void CRealPlayWidget::onSaveValumeData()
{
    const long info = m_display->getWndVideoInfo(m_currentWindow - m_windowBase);
    if (info <= 0)
        return;
    const QPair<long, int> target(deviceOfInfo(info), channelOfInfo(info));
    // The slider holds the volume of the channel it was read for; another
    // channel must not receive it.
    if (target != m_volumeShown)
        return;
    const DeviceVolumeRecord &record = m_toolPanel->volumeData();
    m_volumeSavedSinceRead = true;
    QByteArray buffer(reinterpret_cast<const char *>(&record), int(sizeof record));
    CGlobalLogic::Instance()->setDeviceConfig(int(target.first), target.second, kVolumeCommandFirst + m_pageIndex,
                                              buffer.constData(), buffer.size());
}

void CRealPlayWidget::onDeviceConfigSaved(long, int, int command, int result)
{
    if (command != kVolumeCommandFirst + m_pageIndex)
        return;
    if (result > 0)
        FancyMessageBox::showMessage(tr("Save Success !"));
    else
        FancyMessageBox::showMessage(QStringLiteral("%1 nRet=%2").arg(tr("Save Fail")).arg(result));
}

// ---- window actions ------------------------------------------------------------------

void CRealPlayWidget::onCapture(int index)
{
    if (index >= 0)
        CGlobalLogic::Instance()->captureByWnd(windowOfIndex(index), 0, nullptr);
}

void CRealPlayWidget::onStartRecord(int index)
{
    if (index >= 0)
        CGlobalLogic::Instance()->startRecord(windowOfIndex(index));
}

void CRealPlayWidget::onStopRecord(int index)
{
    if (index >= 0)
        CGlobalLogic::Instance()->stopRecord(windowOfIndex(index));
}

void CRealPlayWidget::onOpenSound(int index)
{
    if (index >= 0)
        CGlobalLogic::Instance()->openSound(windowOfIndex(index));
}

void CRealPlayWidget::onCloseSound(int index)
{
    if (index >= 0)
        CGlobalLogic::Instance()->closeSound(windowOfIndex(index));
}

// ---- PTZ -------------------------------------------------------------------------------

void CRealPlayWidget::onPTZControl(int code, int value)
{
    if (code == PtzSpeed) {
        m_ptzSpeed = value;
        return;
    }
    const int command = ptzCommandOf(code, value);
    if (command < 0)
        return;
    // The pad sends 1 on press and 0 on release; the device wants 0 to start, 1 to stop.
    const int sent = code <= PtzLastMotion ? (value == 0 ? 1 : 0) : value;
    const long info = m_display->getWndVideoInfo(m_currentWindow - m_windowBase);
    if (info > 0) {
        // Commands the library sends nothing for are never answered: the
        // oldest make room.
        if (m_ptzSent.size() >= kPtzSentLimit)
            m_ptzSent.removeFirst();
        m_ptzSent.append(PtzRequest{deviceOfInfo(info), channelOfInfo(info), command});
    }
    CGlobalLogic::Instance()->sendPTZCommand(m_currentWindow, command, m_ptzSpeed, sent);
}

void CRealPlayWidget::onPtzResult(long deviceId, int channel, int command, int result)
{
    // Each live page shows the answers to its own commands only.
    const int sent = m_ptzSent.indexOf(PtzRequest{deviceId, channel, command});
    if (sent < 0)
        return;
    m_ptzSent.removeAt(sent);
    if (result <= 0) {
        FancyMessageBox::showMessage(QStringLiteral("%1,%2").arg(tr("PTZ control failed"),
                                                                 CGlobalLogic::getErrorString(result)));
        return;
    }
    // A move is seen on the video; the cruise edits change nothing visible.
    switch (command) {
    case PtzCommandAddCruisePoint: FancyMessageBox::showMessage(tr("Add preset succeed")); break;
    case PtzCommandRemoveCruisePoint: FancyMessageBox::showMessage(tr("Delete preset succeed")); break;
    case PtzCommandClearCruise: FancyMessageBox::showMessage(tr("Clear preset succeed")); break;
    default: break;
    }
}

void CRealPlayWidget::onCruiseControl(int code, int cruise, int preset, int seconds)
{
    onPTZControl(code, cruise | preset << 8 | seconds << 16);
}

// ---- function codes and the tour ---------------------------------------------------------

void CRealPlayWidget::onMaximizeWindow() { emit emitMaximizeWindow(true); }

void CRealPlayWidget::onNormalWindow() { emit emitMaximizeWindow(false); }

void CRealPlayWidget::onToggleDeviceTree() { m_deviceTree->setVisible(!m_deviceTree->isVisible()); }

void CRealPlayWidget::onTriggerFunction(int code)
{
    switch (code) {
    case CVToolBtnPanel::FunctionMaximize: emit emitMaximizeWindow(true); break;
    case CVToolBtnPanel::FunctionSaveView: {
        CAddViewProjectDlg dialog(this);
        connect(&dialog, &CAddViewProjectDlg::viewSaved, this, &CRealPlayWidget::onViewSaved);
        dialog.exec();
        break;
    }
    case CVToolBtnPanel::FunctionTour: toggleTour(); break;
    default: break;
    }
}

void CRealPlayWidget::stopRunningTour()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (auto *receiver = qobject_cast<CRealPlayWidget *>(gateway->tourPage()))
        disconnect(gateway, &CGlobalLogic::tourChangeWindowMode, receiver, &CRealPlayWidget::emitChangeWindowMode);
    gateway->setTourPage(nullptr);
}

void CRealPlayWidget::toggleTour()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->isTouring()) {
        const int stopped = gateway->stopTour();
        stopRunningTour();
        emit emitUpdateTourStatus(stopped <= 0);
        return;
    }
    const int group = m_toolPanel->selectedTourGroup();
    const int count = group == -1 ? gateway->getTourGroupCount() : gateway->getTourProjectsCountByGroupID(group);
    if (count == 0) {
        FancyMessageBox::showMessage(tr("No tour projects"));
        emit emitUpdateTourStatus(false);
        return;
    }
    const int started = gateway->startTour(group, m_windowBase);
    stopRunningTour();
    gateway->setTourPage(this);
    connect(gateway, &CGlobalLogic::tourChangeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode);
    emit emitUpdateTourStatus(started > 0);
}

// ---- saved views ---------------------------------------------------------------------------

void CRealPlayWidget::onViewSaved(const QString &name)
{
    const int result = CGlobalLogic::Instance()->createViewProject(name, m_windowBase, getWindowMode());
    if (result > 0)
        FancyMessageBox::showMessage(tr("View is added success"));
    else if (result == kViewNothingPlaying)
        FancyMessageBox::showMessage(tr("Edd view error,no video"));
    else if (result == kViewNameExists)
        FancyMessageBox::showMessage(tr("Edd view error,name is exist"));
}

void CRealPlayWidget::onPlayView(int viewId)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    Tavrin_ViewProjectInfo view;
    if (gateway->getViewProject(viewId, &view) <= 0) {
        FancyMessageBox::showMessage(tr("Read view info error"));
        return;
    }
    for (int i = 0; i < kWindowsPerPage; ++i)
        gateway->stopPreviewByWnd(m_windowBase + i);
    emit emitChangeWindowMode(view.WindowMode);
    for (int i = 0; i < kWindowsPerPage; ++i) {
        const Tavrin_ProjectWindowInfo &binding = view.Windows[i];
        if (binding.isValid == 0)
            continue;
        gateway->stopPreview(binding.DeviceID, binding.Channel);
        gateway->startPreview(binding.DeviceID, binding.Channel, m_windowBase + i, binding.Stream);
    }
}

// ---- talk and device commands --------------------------------------------------------------

void CRealPlayWidget::onTalk(long deviceId)
{
    CGlobalData *data = CGlobalData::Instance();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    const int current = data->getCurrentTalkDevice();
    if (DeviceItemInfo *item = data->getDeviceItem(current)) {
        gateway->stopTalk(current);
        item->talking = 0;
        if (deviceId == current) {
            data->setCurrentTalkDevice(-1);
            return;
        }
    }
    DeviceItemInfo *item = data->getDeviceItem(int(deviceId));
    if (!item)
        return;
    gateway->startTalk(int(deviceId));
    item->talking = 1;
    data->setCurrentTalkDevice(int(deviceId));
}

void CRealPlayWidget::onRebootDevice(long deviceId)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    Tavrin_DeviceInfo device;
    if (gateway->getDeviceInfo(int(deviceId), &device) <= 0)
        return;
    const QString name = QString::fromLocal8Bit(device.Name, int(qstrnlen(device.Name, sizeof device.Name)));
    const int answer = CMessageBox::question(this, tr("Prompt"),
                                             tr("Are you sure to restart device:") + name + QStringLiteral(" ?"),
                                             tr("Yes"), tr("No"));
    if (answer != 0)
        return;
    const int result = gateway->rebootDevice(int(deviceId));
    if (result < 0)
        FancyMessageBox::showMessage(CGlobalLogic::getErrorString(result));
}

void CRealPlayWidget::onSyncDeviceTimeByGroup(long groupId)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    Tavrin_DeviceInfo device;
    for (int more = gateway->getFirstDevice(&device, int(groupId)); more > 0;
         more = gateway->getNextDevice(&device, int(groupId)))
        gateway->sycDeviceTime(device.ID);
}

void CRealPlayWidget::onDevAlarmOut(long deviceId, int value)
{
    const int result = CGlobalLogic::Instance()->setDeviceAlarmOut(int(deviceId), value);
    if (result < 0)
        FancyMessageBox::showMessage(CGlobalLogic::getErrorString(result));
}
