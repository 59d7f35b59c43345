#include "CPlaybackWidget.h"

#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CGlobalLogic.h"
#include "CPlaybackRecordList.h"
#include "CPlaybackRecordTime.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "CPlaybackToolBtnPanel.h"
#include "CTabWidget.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QMouseEvent>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>

namespace {
constexpr int LocalFilePlayback = 3;   // play mode of getPlaybackStatus
constexpr int PlaybackNotOpened = -23;
constexpr int PlaybackPlaying = 1;
constexpr int PanelHeight = 100;
constexpr int PathFieldSize = sizeof(Tavrin_RecordInfo::FileName);

CGlobalLogic *gateway()
{
    return CGlobalLogic::Instance();
}
}

CPlaybackWidget::CPlaybackWidget(QWidget *parent, int windowBase)
    : CDropWidget(parent), m_windowBase(windowBase), m_currentWindow(windowBase)
{
    setObjectName(QStringLiteral("MainWidget_CPlaybackWidget"));
    setAcceptDrops(true);
    createWidgets();
    createLayout();
    connectSignals();
    connectGateway();
    m_recordPanel = m_recordList;
    m_playRecordLink = connect(this, &CPlaybackWidget::emitPlayRecord, m_recordList,
                               [this](int index) { m_recordList->onPlayRecord(index); });
}

void CPlaybackWidget::setCurrentWindow(int window)
{
    m_currentWindow = std::max(window, m_windowBase);
}

// ---- Building ----------------------------------------------------------------------------------

QToolButton *CPlaybackWidget::toggleButton(const QString &checkedIcon, const QString &uncheckedIcon,
                                           const QSize &iconSize)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ToggleButton"));
    button->setCheckable(true);
    button->setToolTip(tr("Toggle"));
    QIcon icon;
    icon.addFile(getSkinPath() + checkedIcon, {}, QIcon::Normal, QIcon::On);
    icon.addFile(getSkinPath() + uncheckedIcon, {}, QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
    button->setIconSize(iconSize);
    return button;
}

void CPlaybackWidget::createWidgets()
{
    m_display = new CDisplayWidget(this, CDisplayWidget::ModePlayback, m_windowBase, PlaybackCells);
    m_display->setWindowMode(4);
    m_display->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
    m_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, PositionScale);
    m_slider->installEventFilter(this);
    m_toolPanel = new CPlaybackToolBtnPanel(this);
    m_toolPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolPanel->setFixedHeight(52);

    m_searchToggle = toggleButton(QStringLiteral("/icons/PanelLeftArrow.png"),
                                  QStringLiteral("/icons/PanelRightArrow.png"), QSize(9, 192));
    m_searchToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_searchToggle->setFixedWidth(9);
    m_recordToggle = toggleButton(QStringLiteral("/icons/PanelDownArrow.png"),
                                  QStringLiteral("/icons/PanelUpArrow.png"), QSize(192, 9));
    m_recordToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_recordToggle->setFixedHeight(9);
    m_recordToggle->setChecked(false);

    m_recordList = new CPlaybackRecordList(m_windowBase, this);
    m_recordTime = new CPlaybackRecordTime(m_windowBase, this);
    for (QWidget *panel : {static_cast<QWidget *>(m_recordList), static_cast<QWidget *>(m_recordTime)}) {
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        panel->setFixedHeight(PanelHeight);
        panel->hide();
    }

    m_searchTabs = new CTabWidget(this);
    m_searchTabs->setObjectName(QStringLiteral("TabSearchRecord"));
    m_searchTabs->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_searchTabs->setFixedWidth(220);
    m_searchDevice = new CPlaybackSearchDevice(m_searchTabs);
    m_searchLocal = new CPlaybackSearchLocal(m_searchTabs);
    m_searchDevice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_searchLocal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_searchTabs->addTab(m_searchDevice, tr("Device"));
    m_searchTabs->addTab(m_searchLocal, tr("Local"));
    m_searchTabs->tabBar()->setUsesScrollButtons(false);
}

void CPlaybackWidget::createLayout()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);
    layout->addWidget(m_display, 0, 0);
    layout->addWidget(m_slider, 1, 0);
    layout->addWidget(m_toolPanel, 2, 0);
    layout->addWidget(m_searchToggle, 0, 1, 4, 1);
    layout->addWidget(m_recordToggle, 3, 0);
    layout->addWidget(m_recordList, 4, 0);
    layout->addWidget(m_recordTime, 5, 0);
    layout->addWidget(m_searchTabs, 0, 2, 6, 1);
}

void CPlaybackWidget::connectSignals()
{
    // Display area.
    connect(this, &CPlaybackWidget::emitChangeWindowMode, m_display, &CDisplayWidget::changeWindowMode);
    connect(this, &CPlaybackWidget::emitclosePlayWnd, m_display, &CDisplayWidget::onCloseVideo);
    connect(m_display, &CDisplayWidget::activeWnd, m_recordTime, &CPlaybackRecordTime::onChangeCurrentItem);
    connect(m_display, &CDisplayWidget::activeWnd, this, &CPlaybackWidget::onActiveWnd);
    connect(m_display, &CDisplayWidget::stop, this, &CPlaybackWidget::onStopBtnClicked);
    connect(m_display, &CDisplayWidget::setWndModeNum, m_toolPanel, &CPlaybackToolBtnPanel::onSetWndModeNum);

    // Tool panel.
    connect(this, &CPlaybackWidget::emitChangeLocalStyle, m_toolPanel, &CPlaybackToolBtnPanel::onLocalStyle);
    connect(this, &CPlaybackWidget::emitChangeRemoteStyle, m_toolPanel, &CPlaybackToolBtnPanel::onRemoteStyle);
    connect(this, &CPlaybackWidget::emitChangeDevicesTree, m_toolPanel, &CPlaybackToolBtnPanel::onPlaySourceChanged);
    connect(this, &CPlaybackWidget::emitChangedPausedStyleFrame, m_toolPanel,
            &CPlaybackToolBtnPanel::emitChangedPausedStyleFrame);
    connect(this, &CPlaybackWidget::emitChangedPausedStyle, m_toolPanel, &CPlaybackToolBtnPanel::emitChangedPausedStyle);
    connect(this, &CPlaybackWidget::emitChangedStopedStyle, m_toolPanel, &CPlaybackToolBtnPanel::emitChangedStopedStyle);
    connect(this, &CPlaybackWidget::playbackSlowedSpeed, m_toolPanel, &CPlaybackToolBtnPanel::onSlowedSpeed);
    connect(this, &CPlaybackWidget::playbackFastedSpeed, m_toolPanel, &CPlaybackToolBtnPanel::onFastedSpeed);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::playOrPause, this, &CPlaybackWidget::onPlayOrPause);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::stop, this, &CPlaybackWidget::onStopBtnClicked);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::nextFrame, this, &CPlaybackWidget::onNextFrame);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::preFrame, this, &CPlaybackWidget::onPreFrame);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::slow, this, &CPlaybackWidget::onSlowBtnClicked);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::fast, this, &CPlaybackWidget::onFastBtnClicked);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::emitPlayLocalFile, this, &CPlaybackWidget::onPlayLocalFile);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, m_searchDevice,
            &CPlaybackSearchDevice::onChangeRecordPannelType);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, m_searchLocal,
            &CPlaybackSearchLocal::onChangeRecordPannelType);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, this,
            &CPlaybackWidget::onToggleRecordPanelType);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::changeWindowMode, m_display, &CDisplayWidget::changeWindowMode);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::changeSynPlayState, m_recordTime,
            &CPlaybackRecordTime::onSynPlayStateChanged);
    connect(m_toolPanel, &CPlaybackToolBtnPanel::emitMaximizeWindow, m_display, &CDisplayWidget::onShowFullScreen);

    // Record panels.
    connect(m_recordToggle, &QToolButton::toggled, this, &CPlaybackWidget::onToggleRecordPannel);
    connect(this, &CPlaybackWidget::preSearchRecord, m_recordList, &CPlaybackRecordList::onClearRecordList);
    connect(this, &CPlaybackWidget::preSearchRecord, m_recordTime, &CPlaybackRecordTime::onClearRecordList);
    connect(m_recordList, &CPlaybackRecordList::playRecords, this, &CPlaybackWidget::onPlaybackRecordsByFile);
    connect(m_recordList, &CPlaybackRecordList::playAlarmRecord, this, &CPlaybackWidget::onPlaybackAlarmRecord);
    connect(m_recordList, &CPlaybackRecordList::playPicture, this, &CPlaybackWidget::onPlayPicture);
    connect(m_recordList, &CPlaybackRecordList::playbackStoped, m_toolPanel,
            &CPlaybackToolBtnPanel::emitChangedStopedStyle);
    connect(m_recordList, &CPlaybackRecordList::playbackPaused, m_toolPanel,
            &CPlaybackToolBtnPanel::emitChangedPausedStyle);
    connect(m_recordTime, &CPlaybackRecordTime::playRecords, this, &CPlaybackWidget::onPlaybackRecordsByTime);
    connect(m_recordTime, &CPlaybackRecordTime::currentItemChanged, this, &CPlaybackWidget::onActiveWnd);

    // Search tabs.
    connect(m_searchToggle, &QToolButton::toggled, m_searchTabs, &QWidget::setHidden);
    connect(m_searchTabs, &QTabWidget::currentChanged, m_recordList, &CPlaybackRecordList::onGetRecordSource);
    connect(m_searchTabs, &QTabWidget::currentChanged, this, &CPlaybackWidget::onToggleSearchPannelSource);
    for (CDeviceTreeWidget *tree : {m_searchDevice->deviceTree(), m_searchLocal->deviceTree()})
        connect(this, &CPlaybackWidget::emitChangeDevicesTree, tree, &CDeviceTreeWidget::onChangeDeviceTreeStatue);
    connect(m_searchDevice, &CPlaybackSearchDevice::noticeHasSelectedChannels, m_recordToggle,
            &QToolButton::setChecked);
    connect(m_searchLocal, &CPlaybackSearchLocal::noticeHasSelectedChannels, m_recordToggle,
            &QToolButton::setChecked);
    // The answer travels back through the reference: a direct call only.
    connect(m_searchDevice, &CPlaybackSearchDevice::isDownloading, m_recordList, &CPlaybackRecordList::onIsDownloading,
            Qt::DirectConnection);
    connect(m_searchDevice, &CPlaybackSearchDevice::recordTypeSearch, m_recordList,
            &CPlaybackRecordList::onRecordTypeSearch);
    connect(m_searchDevice, &CPlaybackSearchDevice::recordTypeSearch, m_recordTime,
            &CPlaybackRecordTime::onRecordTypeSearch);
    connect(m_searchDevice, &CPlaybackSearchDevice::queryRecord, this, &CPlaybackWidget::onQueryDeviceRecord);
    connect(m_searchLocal, &CPlaybackSearchLocal::queryRecord, this, &CPlaybackWidget::onQueryLocalRecord);
    connect(m_searchDevice, &CPlaybackSearchDevice::preSearchRecord, this,
            &CPlaybackWidget::onSearchRecord_CloseAllPlayBack);
    connect(m_searchLocal, &CPlaybackSearchLocal::preSearchRecord, this,
            &CPlaybackWidget::onSearchRecord_CloseAllPlayBack);
}

void CPlaybackWidget::connectGateway()
{
    CGlobalLogic *logic = gateway();
    connect(logic, &CGlobalLogic::recordSearched, m_recordList, &CPlaybackRecordList::onRecordSearched);
    connect(logic, &CGlobalLogic::recordSearched, m_recordTime, &CPlaybackRecordTime::onRecordSearched);
    connect(logic, &CGlobalLogic::emitChangedStopedStyle, m_toolPanel, &CPlaybackToolBtnPanel::emitChangedStopedStyle);
    connect(logic, &CGlobalLogic::emitChangedPausedStyle, m_toolPanel, &CPlaybackToolBtnPanel::emitChangedPausedStyle);
    connect(logic, &CGlobalLogic::playbackSlowedSpeed, m_toolPanel, &CPlaybackToolBtnPanel::onSlowedSpeed);
    connect(logic, &CGlobalLogic::playbackFastedSpeed, m_toolPanel, &CPlaybackToolBtnPanel::onFastedSpeed);
    connect(logic, &CGlobalLogic::openPlaybackRsp, m_display, &CDisplayWidget::onOpenVideo);
    connect(logic, &CGlobalLogic::closePlayBackRsp, m_display, &CDisplayWidget::onCloseVideo);
    connect(logic, &CGlobalLogic::playbackTimePos, this, &CPlaybackWidget::onPlayTimeChanged);
    connect(logic, &CGlobalLogic::playbackStoped, this, &CPlaybackWidget::onStoped);
}

// ---- Playing -----------------------------------------------------------------------------------

void CPlaybackWidget::reportSpeed(int speed)
{
    emit playbackFastedSpeed(speed);
    emit playbackSlowedSpeed(speed);
}

void CPlaybackWidget::onActiveWnd(int index)
{
    setCurrentWindow(m_windowBase + index);
    int mode = 0;
    const int state = gateway()->getPlaybackStatus(m_currentWindow, &mode);
    if (mode != LocalFilePlayback) {
        reportSpeed(NormalSpeed);
    } else if (state == 0 || state == PlaybackNotOpened) {
        m_slider->setValue(0);
        reportSpeed(NormalSpeed);
    } else if (state == PlaybackPlaying) {
        const int speed = gateway()->getPlaySpeed(m_currentWindow);
        if (speed > 0)
            reportSpeed(speed);
    }
    m_display->onActiveWnd(index);
}

bool CPlaybackWidget::refuseChannelPlaying(const QList<Tavrin_RecordInfo> &records)
{
    for (const Tavrin_RecordInfo &record : records) {
        if (record.Source == 0)
            return false;
        if (!m_display->isChannelPlaying(record.DeviceID, record.Channel))
            continue;
        Tavrin_DeviceInfo device;
        gateway()->getDeviceInfo(record.DeviceID, &device);
        FancyMessageBox::showMessage(tr("Device %1 channel %2 is playing, close this channel first please")
                                         .arg(fieldText(device.Name))
                                         .arg(record.Channel + 1));
        return true;
    }
    return false;
}

void CPlaybackWidget::onPlaybackRecordsByFile(QList<Tavrin_RecordInfo> records)
{
    if (refuseChannelPlaying(records))
        return;
    const int window = m_currentWindow;
    if (gateway()->playbackByFile(window, records, QDateTime()) <= 0)
        return;
    m_display->activeNextWnd(true);
    // The window's position reports move its row's cursor: the row shows
    // what the window plays.
    m_recordTime->onPlayRecordsDirect(window - m_windowBase, records);
}

void CPlaybackWidget::onPlaybackAlarmRecord(Tavrin_RecordInfo record)
{
    const QList<Tavrin_RecordInfo> records{record};
    if (gateway()->playbackByFile(m_currentWindow, records, QDateTime::fromSecsSinceEpoch(record.Begin)) > 0)
        m_recordTime->onPlayRecordsDirect(m_currentWindow - m_windowBase, records);
}

void CPlaybackWidget::onPlaybackRecordsByTime(int index, QList<Tavrin_RecordInfo> records, QDateTime start)
{
    gateway()->playbackByFile(m_windowBase + index, records, start);
}

void CPlaybackWidget::onPlayLocalFile(QString path)
{
    const QByteArray local = path.toLocal8Bit();
    if (local.size() + 1 > PathFieldSize) {
        FancyMessageBox::showMessage(tr("Open file failed, the record file path was too long"));
        return;
    }
    Tavrin_RecordInfo record;
    record.Source = 0;
    record.FileSize = int(path.size());
    record.DecoderKind = 0;
    setField(record.FileName, local);
    gateway()->playbackByFile(m_currentWindow, {record}, QDateTime());
}

void CPlaybackWidget::onOpenFile()
{
    if (m_display->isActiveWndPlaying()) {
        FancyMessageBox::showMessage(tr("this window is playing, please close video first"));
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), QString(),
                                                      tr("Record File") + QStringLiteral("(*.h264 *.h265 *.avi)"));
    if (path.isEmpty())
        return;
    if (path.size() > CPlaybackToolBtnPanel::MaxPathLength)
        FancyMessageBox::showMessage(tr("Open file failed, the record file path was too long"));
    else
        onPlayLocalFile(path);
}

void CPlaybackWidget::onPlayPicture(QString path)
{
    m_pictureShown = true;
    m_display->showPlaybackPicture(m_currentWindow, path);
}

// ---- Controls ----------------------------------------------------------------------------------

void CPlaybackWidget::onPlayOrPause()
{
    int mode = 0;
    const int state = gateway()->getPlaybackStatus(m_currentWindow, &mode);
    if (state != 0 && state != 3) {
        emit playbackSlowedSpeed(NormalSpeed);
        emit playbackFastedSpeed(NormalSpeed);
        m_recordPanel->onPlayOrPause(currentIndex());
    } else {
        m_recordPanel->onPlayRecord(currentIndex());
    }
}

void CPlaybackWidget::onStopBtnClicked()
{
    if (m_pictureShown)
        m_display->onCloseVideo(m_currentWindow);
    m_recordPanel->StopPlayback(m_currentWindow);
}

void CPlaybackWidget::onNextFrame()
{
    emit emitChangedPausedStyleFrame(false);
    m_recordPanel->onNextFrame(m_currentWindow);
}

void CPlaybackWidget::onPreFrame()
{
    emit emitChangedPausedStyleFrame(false);
    gateway()->playbackPreFrame(m_currentWindow);
}

void CPlaybackWidget::onSlowBtnClicked()
{
    m_recordPanel->onPlaybackSlowed(currentIndex());
}

void CPlaybackWidget::onFastBtnClicked()
{
    m_recordPanel->onPlaybackFasted(currentIndex());
}

bool CPlaybackWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider && event->type() == QEvent::MouseButtonRelease && m_slider->width() > 0) {
        const double x = static_cast<QMouseEvent *>(event)->position().x();
        const int value = int(x / m_slider->width() * (m_slider->maximum() - m_slider->minimum()) + m_slider->minimum());
        if (value != m_slider->value()) {
            m_slider->setValue(value);
            onSeek(value);
        }
    }
    return CDropWidget::eventFilter(watched, event);
}

void CPlaybackWidget::onSeek(int position)
{
    gateway()->seekPlayback(m_currentWindow, position);
}

void CPlaybackWidget::onPlayTimeChanged(long window, long position, long seconds)
{
    const bool fileMode = !m_slider->isHidden();
    if (position == FileEnded) {
        emit emitclosePlayWnd(int(window));
        emit emitChangedStopedStyle(true);
        emit emitChangedPausedStyle(!fileMode);
        m_slider->setValue(0);
        return;
    }
    m_recordTime->setItemCurrentTime(int(window - m_windowBase), QDateTime::fromSecsSinceEpoch(seconds));
    if (fileMode && window == m_currentWindow)
        m_slider->setValue(int(position));
}

void CPlaybackWidget::onStoped(bool stopped, long deviceId, int channel, int window)
{
    if (stopped) {
        m_display->onCloseVideo(window);
        emit playbackSlowedSpeed(NormalSpeed);
        emit playbackFastedSpeed(NormalSpeed);
    } else {
        m_display->onOpenVideo(window, long(channel) << 24 | deviceId);
    }
}

// ---- Panels and searches -----------------------------------------------------------------------

void CPlaybackWidget::onToggleRecordPannel(bool visible)
{
    m_recordPanel->setVisible(visible);
}

void CPlaybackWidget::useRecordPanel(CPlaybackRecordBase *panel, CPlaybackRecordBase *other)
{
    if (!m_recordPanel->isHidden()) {
        other->hide();
        panel->show();
    }
    m_recordPanel = panel;
    disconnect(m_playRecordLink);
    m_playRecordLink = connect(this, &CPlaybackWidget::emitPlayRecord, panel,
                               [panel](int index) { panel->onPlayRecord(index); });
}

void CPlaybackWidget::onToggleRecordPanelType(int type)
{
    if (type == 0)
        useRecordPanel(m_recordList, m_recordTime);
    else
        useRecordPanel(m_recordTime, m_recordList);
    m_slider->setVisible(type == 0);
}

void CPlaybackWidget::onToggleSearchPannelSource(int index)
{
    if (index >= 0)
        emit emitChangeDevicesTree(index == 0 ? 1 : 0);
}

void CPlaybackWidget::onQueryLocalRecord(long deviceId, int channel, QDateTime begin, QDateTime end, int recordType)
{
    gateway()->qureyLocalRecordByChannel(int(deviceId), channel, begin, end, recordType);
}

void CPlaybackWidget::onQueryDeviceRecord(long deviceId, int channel, QDateTime begin, QDateTime end, int recordType,
                                          int searchNumber)
{
    gateway()->queryDeviceRecord(int(deviceId), channel, begin, end, recordType, searchNumber);
}

void CPlaybackWidget::onSearchRecord_CloseAllPlayBack()
{
    for (int i = 0; i < SearchCleanUpWindows; ++i) {
        if (m_pictureShown)
            m_display->onCloseVideo(m_windowBase + i);
        else
            m_recordPanel->StopPlayback(m_windowBase + i);
    }
    m_pictureShown = false;
    emit preSearchRecord();
}
