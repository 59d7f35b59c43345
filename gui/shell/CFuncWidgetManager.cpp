#include "CFuncWidgetManager.h"

#include "CAlarmConfigWidget.h"
#include "CAlarmInfoWidget.h"
#include "CAlarmPreviewFrame.h"
#include "CAppVersionInfo.h"
#include "CBackupWidget.h"
#include "CBastrelMainWidget.h"
#include "CBatchUpgradeWidget.h"
#include "CCaptureDialog.h"
#include "CChronotabWidget.h"
#include "CDecCofingPanel.h"
#include "CDesktopInfoTipWidget.h"
#include "CDeviceConfigWidget.h"
#include "CDeviceManagerWidget.h"
#include "CDisplayWidget.h"
#include "CEMapWidget.h"
#include "CGlobalLogic.h"
#include "CLogInfoWidget.h"
#include "CMainIni.h"
#include "CModelManager.h"
#include "CMyCloudWidget.h"
#include "CPlaybackWidget.h"
#include "CRealPlayWidget.h"
#include "CRecordSettings.h"
#include "CSystemConfigWidget.h"
#include "CTourInfoList.h"
#include "CUserManageWidget.h"
#include "CVideoWnd.h"
#include "FancyMessageBox.h"
#include "FuncWidgetType.h"
#include "SkinColor.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {
const int kPlaybackFirstWindow = 256;
const int kAlarmPreviewWindowOffset = 1;

// Right bits of the user's rights mask, as the rights editor names them.
enum Right {
    RightLiveView = 0,
    RightPlayback = 1,
    RightDeviceConfig = 3,
    RightDeviceManagement = 4,
    RightClientLog = 5,
    RightAlarmConfig = 6,
    RightMap = 7,
    RightClientConfig = 8,
    RightRecording = 9
};
} // namespace

CFuncWidgetManager *CFuncWidgetManager::s_instance = nullptr;

CFuncWidgetManager *CFuncWidgetManager::Instance()
{
    if (!s_instance)
        s_instance = new CFuncWidgetManager();
    return s_instance;
}

void CFuncWidgetManager::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CFuncWidgetManager::CFuncWidgetManager() : m_captureDialog(new CCaptureDialog(nullptr))
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::capturePicture, this, &CFuncWidgetManager::onPictureCaptured);
    connect(gateway, &CGlobalLogic::showVideoPicture, this, &CFuncWidgetManager::onShowVideoPicture);
    createTray();
    IPageNavigator::install(this);
}

CFuncWidgetManager::~CFuncWidgetManager()
{
    IPageNavigator::install(nullptr);
    for (QWidget *window : m_secondaryWindows)
        deleteSecondaryWindow(window);
    m_secondaryWindows.clear();
    // Pages shown in a main window went with it; the others were never parented.
    for (auto &entry : m_pages) {
        if (entry.second && !entry.second->parent())
            delete entry.second;
    }
    delete m_captureDialog;
    delete m_trayMenu;
}

void CFuncWidgetManager::createTray()
{
    m_tray = new QSystemTrayIcon(QIcon(getSkinPath() + QStringLiteral("/icons/bastrel.png")), this);
    m_tray->setToolTip(CAppVersionInfo::Instance()->getVersionInfo().appName);
    m_trayMenu = new QMenu;
    if (CMainIni::getShowAlarmTips()) {
        m_alarmTipAction = m_trayMenu->addAction(tr("Hide alarm tip"));
        connect(m_alarmTipAction, &QAction::triggered, this, &CFuncWidgetManager::setAlarmTipWidget);
    }
    QAction *quit = m_trayMenu->addAction(tr("Quit"));
    connect(quit, &QAction::triggered, this, &CFuncWidgetManager::closeAllWidget);
    m_tray->setContextMenu(m_trayMenu);
    m_tray->show();
    connect(m_tray, &QSystemTrayIcon::activated, this, &CFuncWidgetManager::activated);
}

QWidget *CFuncWidgetManager::createPage(int id)
{
    switch (id) {
    case FuncWidget_Monitor1:
    case FuncWidget_Monitor2:
    case FuncWidget_Monitor3:
    case FuncWidget_Monitor4:
        return new CRealPlayWidget(nullptr, (id - FuncWidget_Monitor1) * 64);
    case FuncWidget_DeviceManager: return new CDeviceManagerWidget(nullptr);
    case FuncWidget_Playback: return new CPlaybackWidget(nullptr, kPlaybackFirstWindow);
    case FuncWidget_RecordSettings: return new CRecordSettings(nullptr);
    case FuncWidget_Log: return new CLogInfoWidget(nullptr);
    case FuncWidget_TourConfig: return new CTourInfoList(nullptr);
    case FuncWidget_SystemConfig: return new CSystemConfigWidget(nullptr);
    case FuncWidget_AlarmInfo: return new CAlarmInfoWidget(nullptr);
    case FuncWidget_DeviceConfig: return new CDeviceConfigWidget(nullptr);
    case FuncWidget_AlarmConfig: return new CAlarmConfigWidget(nullptr);
    case FuncWidget_UserManager: return new CUserManageWidget(nullptr);
    case FuncWidget_MyCloud: return new CMyCloudWidget(nullptr);
    case FuncWidget_DesktopAlarmTip: return new CDesktopInfoTipWidget(nullptr);
    case FuncWidget_Backup: return new CBackupWidget(nullptr);
    case FuncWidget_Decoder: return new CDecCofingPanel(nullptr);
    case FuncWidget_BatchUpgrade: return new CBatchUpgradeWidget(nullptr);
    case FuncWidget_RecordPlan: return new CChronotabWidget(nullptr);
    case FuncWidget_Map: return new CEMapWidget(nullptr);
    case FuncWidget_AlarmPreview: return new CAlarmPreviewFrame(nullptr, kAlarmPreviewWindowOffset);
    default: return nullptr;
    }
}

QWidget *CFuncWidgetManager::getFuncWidget(int id)
{
    QWidget *page = nullptr;
    const auto found = m_pages.find(id);
    if (found != m_pages.end() && found->second) {
        page = found->second;
    } else {
        page = createPage(id);
        if (!page)
            return nullptr;
        m_pages[id] = page;
    }
    if (isLiveViewKey(id))
        m_liveViewOpen[id - FuncWidget_Monitor1] = true;
    if (id == FuncWidget_DesktopAlarmTip && !m_pages[FuncWidget_AlarmInfo]) {
        // The alarm list must collect alarms before the operator opens it.
        QWidget *alarms = createPage(FuncWidget_AlarmInfo);
        alarms->hide();
        alarms->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_pages[FuncWidget_AlarmInfo] = alarms;
    }
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return page;
}

int CFuncWidgetManager::rightIndexOf(int id)
{
    switch (id) {
    case FuncWidget_Monitor:
    case FuncWidget_Monitor1:
    case FuncWidget_Monitor2:
    case FuncWidget_Monitor3:
    case FuncWidget_Monitor4: return RightLiveView;
    case FuncWidget_DeviceManager: return RightDeviceManagement;
    case FuncWidget_Playback: return RightPlayback;
    case FuncWidget_RecordSettings: return RightRecording;
    case FuncWidget_Log: return RightClientLog;
    case FuncWidget_SystemConfig: return RightClientConfig;
    case FuncWidget_DeviceConfig: return RightDeviceConfig;
    case FuncWidget_AlarmConfig: return RightAlarmConfig;
    case FuncWidget_Map: return RightMap;
    // Flashing firmware and editing the recording schedule need the rights
    // the rights editor names for them.
    case FuncWidget_BatchUpgrade: return RightDeviceManagement;
    case FuncWidget_RecordPlan: return RightRecording;
    default: return -1;
    }
}

bool CFuncWidgetManager::hasPower(int id) const
{
    const int right = rightIndexOf(id);
    return right < 0 || CGlobalLogic::Instance()->getUserPower(right) > 0;
}

int CFuncWidgetManager::allocMonitorIndex(int request)
{
    if (request != MonitorRequest)
        return -1;
    for (int slot = 0; slot < kLiveViewSlots; ++slot) {
        if (!m_liveViewOpen[slot]) {
            m_liveViewOpen[slot] = true;
            return slot;
        }
    }
    return -1;
}

void CFuncWidgetManager::releaseMonitorIndex(int id)
{
    if (isLiveViewKey(id))
        m_liveViewOpen[id - FuncWidget_Monitor1] = false;
}

void CFuncWidgetManager::setMonitorOpened(int slot, bool opened)
{
    if (slot >= 0 && slot < kLiveViewSlots)
        m_liveViewOpen[slot] = opened;
}

bool CFuncWidgetManager::isMonitorOpened(int slot) const
{
    return slot >= 0 && slot < kLiveViewSlots && m_liveViewOpen[slot];
}

void CFuncWidgetManager::addSecondaryWindow(QWidget *window)
{
    m_secondaryWindows.append(window);
}

void CFuncWidgetManager::keepPagesOf(QWidget *window)
{
    for (auto &entry : m_pages) {
        if (entry.second && window->isAncestorOf(entry.second)) {
            entry.second->hide();
            entry.second->setParent(nullptr);
        }
    }
}

void CFuncWidgetManager::deleteSecondaryWindow(QWidget *window)
{
    // A page moved into the window would otherwise die with it while the
    // factory still hands it out.
    keepPagesOf(window);
    delete window;
}

void CFuncWidgetManager::deleteSecondaryWindows()
{
    for (QWidget *window : m_secondaryWindows) {
        auto *mainWindow = qobject_cast<CBastrelMainWidget *>(window);
        if (mainWindow && mainWindow->windowKind() == CBastrelMainWidget::kSecondaryWindow)
            deleteSecondaryWindow(mainWindow);
    }
    m_secondaryWindows.clear();
}

void CFuncWidgetManager::closeAlarmPreview()
{
    const auto found = m_pages.find(FuncWidget_AlarmPreview);
    if (found == m_pages.end() || !found->second || !found->second->isVisible())
        return;
    if (auto *preview = qobject_cast<CAlarmPreviewFrame *>(found->second))
        preview->on_closed_slots();
}

void CFuncWidgetManager::onPictureCaptured(long deviceId, int channel, int reserved, QString picturePath)
{
    m_waitingCaptures.append(Capture{deviceId, channel, reserved, picturePath});
    // A picture taken while the dialog shows another waits for its turn: the
    // dialog shows one picture at a time, and each is decided on its own.
    if (m_showingCapture)
        return;
    m_showingCapture = true;
    while (!m_waitingCaptures.isEmpty())
        showCapture(m_waitingCaptures.takeFirst());
    m_showingCapture = false;
}

void CFuncWidgetManager::showCapture(const Capture &capture)
{
    if (!m_captureDialog)
        m_captureDialog = new CCaptureDialog(nullptr);
    if (m_captureDialog->setCaptureInfo(capture.deviceId, capture.channel, capture.reserved, capture.path) < 0) {
        FancyMessageBox::showMessage(tr("load picture failed"));
        if (!capture.path.isEmpty())
            QFile::remove(capture.path);
        return;
    }
    openCaptureDialogOverLivePage();
    // Only a picture the operator refused is removed: a nested exec() that
    // returns -1 has decided nothing.
    const int decision = m_captureDialog->exec();
    if (decision == QDialog::Rejected && !capture.path.isEmpty())
        QFile::remove(capture.path);
    else if (decision == QDialog::Accepted)
        reportSavedPicture(capture.path);
}

// The picture was written when it was taken; Save keeps it, and the operator
// learns where it lies, or that it is gone.
void CFuncWidgetManager::reportSavedPicture(const QString &path)
{
    const QFileInfo file(path);
    if (file.isFile())
        FancyMessageBox::showMessage(tr("The picture was saved to %1").arg(file.absoluteFilePath()));
    else
        FancyMessageBox::showMessage(tr("The picture could not be saved: %1 is missing").arg(path));
}

// The picture comes from a live page's window: the dialog opens over the live
// page shown, or over the window the operator works in. A live page's grid
// shown full screen is a window of its own that stays on top: the dialog
// belongs to it, or it would open behind the grid and the screen would look
// frozen under the modal dialog.
void CFuncWidgetManager::openCaptureDialogOverLivePage()
{
    QWidget *owner = fullScreenGrid();
    for (int id = FuncWidget_Monitor1; id <= FuncWidget_Monitor4 && !owner; ++id) {
        const auto found = m_pages.find(id);
        if (found != m_pages.end() && found->second && found->second->isVisible())
            owner = found->second;
    }
    if (!owner)
        owner = QApplication::activeWindow();
    if (owner && owner != m_captureDialog && m_captureDialog->parentWidget() != owner)
        m_captureDialog->setParent(owner, m_captureDialog->windowFlags());
}

QWidget *CFuncWidgetManager::fullScreenGrid() const
{
    for (int id = FuncWidget_Monitor1; id <= FuncWidget_Monitor4; ++id) {
        const auto found = m_pages.find(id);
        auto *page = found == m_pages.end() ? nullptr : qobject_cast<CRealPlayWidget *>(found->second);
        QWidget *grid = page ? page->display()->grid() : nullptr;
        if (grid && grid->isWindow() && grid->isVisible())
            return grid;
    }
    return nullptr;
}

void CFuncWidgetManager::onShowVideoPicture(int, QByteArray, ulong, int, int, int) {}

void CFuncWidgetManager::onSetActionText(const QString &text)
{
    if (m_alarmTipAction)
        m_alarmTipAction->setText(text);
}

CSearchDeviceThread *CFuncWidgetManager::getSearchDeviceThread()
{
    return CModelManager::Instance()->getSearchDeviceThread();
}

int CFuncWidgetManager::startSearchDevice(int searchTimeMs, int ipv6)
{
    CModelManager::Instance()->startSearchDevice(searchTimeMs, ipv6);
    return 1;
}
