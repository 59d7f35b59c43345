#include "CALarmSetWidget.h"

#include "AlarmSettingDefaults.h"
#include "CAlarmLinkWidget.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CTabWidget.h"
#include "FancyMessageBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <cstring>

namespace {
// The device panel's mode for picking one channel.
constexpr int DeviceTreeChannelMode = 3;
constexpr int DeviceTreeWidth = 200;

// Tab labels by alarm type; blur check (7) and 10 have no tab.
const char *const kTabLabels[TAVRIN_ALARM_SETTING_COUNT] = {
    QT_TRANSLATE_NOOP("CALarmSetWidget", "Video Loss"),    QT_TRANSLATE_NOOP("CALarmSetWidget", "Exteranl"),
    QT_TRANSLATE_NOOP("CALarmSetWidget", "Motion Detect"), QT_TRANSLATE_NOOP("CALarmSetWidget", "Video Analyse"),
    QT_TRANSLATE_NOOP("CALarmSetWidget", "Video Blind"),   QT_TRANSLATE_NOOP("CALarmSetWidget", "Disk Full"),
    QT_TRANSLATE_NOOP("CALarmSetWidget", "Disk Error"),    QT_TRANSLATE_NOOP("CALarmSetWidget", "Blur Check"),
    QT_TRANSLATE_NOOP("CALarmSetWidget", "Human Detect"),  QT_TRANSLATE_NOOP("CALarmSetWidget", "Face Detect"),
    ""};

bool hasTab(int type)
{
    return type != ALARM_TYPE_BLUR_CHECK && type != TAVRIN_ALARM_SETTING_COUNT - 1;
}

// Only the maker's own devices keep these reactions.
bool supportsAlarmSettings(int vendor)
{
    return vendor == DEVICE_VENDOR_MAKER || vendor == DEVICE_VENDOR_MAKER_8 || vendor == DEVICE_VENDOR_MAKER_9;
}
} // namespace

CALarmSetWidget::CALarmSetWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    m_deviceTree = new CDeviceTreeWidget(this, DeviceTreeChannelMode);
    m_deviceTree->setMinimumSize(DeviceTreeWidth, 200);
    m_deviceTree->setMaximumSize(DeviceTreeWidth, 65535);
    m_deviceTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_mainFrame = new QFrame(this);
    m_mainFrame->setObjectName(QStringLiteral("MainFrame"));
    auto *frameLayout = new QHBoxLayout(m_mainFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_editorTabs = new CTabWidget(m_mainFrame);
    frameLayout->addWidget(m_editorTabs);
    createEditors();
    layout->addWidget(m_deviceTree);
    layout->addWidget(m_mainFrame);
    m_mainFrame->setEnabled(false);
    connect(m_deviceTree, &CDeviceTreeWidget::channelClicked, this, &CALarmSetWidget::onClickedDeviceChannel);
}

CALarmSetWidget::~CALarmSetWidget() = default;

void CALarmSetWidget::createEditors()
{
    for (int type = 0; type < TAVRIN_ALARM_SETTING_COUNT; ++type) {
        if (!hasTab(type))
            continue;
        auto *editor = new CAlarmLinkWidget(this);
        editor->setAlarmType(type);
        m_editorTabs->addTab(editor, tr(kTabLabels[type]));
        connect(editor, &CAlarmLinkWidget::saveAlarmUnit, this, &CALarmSetWidget::onSaveAlarmUnit);
        m_alarmEditors[type] = editor;
    }
}

CAlarmLinkWidget *CALarmSetWidget::editor(int type) const
{
    return type >= 0 && type < TAVRIN_ALARM_SETTING_COUNT ? m_alarmEditors[type] : nullptr;
}

void CALarmSetWidget::refuse(const QString &text)
{
    FancyMessageBox::showMessage(text);
    m_mainFrame->setEnabled(false);
}

void CALarmSetWidget::onClickedDeviceChannel(long deviceId, int channel)
{
    m_deviceId = deviceId;
    m_channel = channel;
    if (deviceId <= 0 || channel < 0) {
        refuse(tr("Please select an available channel!"));
        return;
    }
    m_mainFrame->setEnabled(true);
    Tavrin_DeviceInfo device;
    if (CGlobalLogic::Instance()->getDeviceInfo(int(deviceId), &device) <= 0 || !supportsAlarmSettings(device.Vendor)) {
        refuse(tr("Device does not support!"));
        return;
    }
    if (!readChannel()) {
        refuse(tr("Get channel alarm configuration failed!"));
        return;
    }
    m_mainFrame->setEnabled(true);
    for (int index = 0; index < m_editorTabs->count(); ++index)
        static_cast<CAlarmLinkWidget *>(m_editorTabs->widget(index))->loadAlarmSetting(m_channelSettings.get());
}

bool CALarmSetWidget::readChannel()
{
    if (!m_channelSettings)
        m_channelSettings = std::make_unique<Tavrin_ChannelAlarmSettings>(AlarmSettingDefaults::channel());
    std::memset(static_cast<void *>(m_channelSettings.get()), 0, sizeof(Tavrin_ChannelAlarmSettings));
    return CGlobalLogic::Instance()->getDeviceAlarmSettingConfig(int(m_deviceId), m_channel, m_channelSettings.get())
           > 0;
}

void CALarmSetWidget::onSaveAlarmUnit(int type)
{
    CAlarmLinkWidget *editor = nullptr;
    for (int index = 0; index < m_editorTabs->count() && !editor; ++index) {
        auto *page = static_cast<CAlarmLinkWidget *>(m_editorTabs->widget(index));
        if (page->alarmType() == type)
            editor = page;
    }
    // Applied before any channel was read: there is no set to write into.
    if (!editor || !m_channelSettings)
        return;
    editor->storeAlarmSetting(m_channelSettings.get());
    const int written =
        CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(int(m_deviceId), m_channel, m_channelSettings.get());
    FancyMessageBox::showMessage(written != 0 ? tr("Save Success!") : tr("Save Failed!"));
}
