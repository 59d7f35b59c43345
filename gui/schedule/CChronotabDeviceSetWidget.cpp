#include "CChronotabDeviceSetWidget.h"

#include "CChronotabDeviceSetItem.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CScrollArea.h"
#include "FancyMessageBox.h"
#include "FlowLayout.h"
#include "TextField.h"

#include <QApplication>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QToolButton>
#include <algorithm>

namespace {
// The device tree's recording-plan mode.
constexpr int kTreeMode = 9;
// A dragged device row names no channel.
constexpr int kWholeDevice = -1;
constexpr int kRecordLen = 10;
constexpr int kAlarmRecordLen = 60;

Tavrin_ChronotabDeviceInfo emptySlot(int slot)
{
    Tavrin_ChronotabDeviceInfo record;
    record.ID = slot;
    record.DeviceID = -1;
    record.RecordChannel = -1;
    return record;
}
} // namespace

CChronotabDeviceSetWidget::CChronotabDeviceSetWidget(QWidget *parent) : QWidget(parent)
{
    createWidgets();
    createLayout();
    connect(m_deviceTree, &CDeviceTreeWidget::addDeviceToChronotab, this,
            &CChronotabDeviceSetWidget::onAddDeviceToChronotab);
    connect(m_deviceTree, &CDeviceTreeWidget::dragStart, this, &CChronotabDeviceSetWidget::onDragStart);
    connect(m_dropArea, &CScrollArea::addDevicePlanByDrag, this, &CChronotabDeviceSetWidget::onAddDevicePlanByDrag);
    connect(m_save, &QToolButton::clicked, this, &CChronotabDeviceSetWidget::onBtnSave);
}

void CChronotabDeviceSetWidget::createWidgets()
{
    m_deviceTree = new CDeviceTreeWidget(this, kTreeMode);
    m_deviceTree->setFixedWidth(220);
    m_deviceTree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_dropArea = new CScrollArea(this);
    m_dropArea->setObjectName(QStringLiteral("ButtonPanelGroup"));
    m_dropArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_dropArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dropArea->setWidgetResizable(true);
    m_content = new QWidget(m_dropArea);
    m_content->setObjectName(QStringLiteral("ButtonPanelGroup"));
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_dropArea->setWidget(m_content);
    m_save = new QToolButton(this);
    m_save->setObjectName(QStringLiteral("CommonToolButton"));
    m_save->setText(tr("Save"));
    m_save->setFixedSize(80, 30);
}

void CChronotabDeviceSetWidget::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    grid->addWidget(m_deviceTree, 0, 0, 2, 1);
    grid->addWidget(m_dropArea, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *space = new QFrame(this);
    space->setFixedHeight(30);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(space);
    buttons->addWidget(m_save);
    grid->addLayout(buttons, 1, 1);
    updateItemListLayout();
}

bool CChronotabDeviceSetWidget::isChannelAdded(long device, int channel) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&](const CChronotabDeviceSetItem *item) {
        return item->deviceInfo().DeviceID == device && item->deviceInfo().RecordChannel == channel;
    });
}

// The lowest slot no tile claims: after a removal the slot one above the
// tile count may still hold another tile's channel, which must not be
// overwritten before the next save.
int CChronotabDeviceSetWidget::freeSlot() const
{
    for (int slot = 1; slot <= kMaxChannels; ++slot) {
        const bool claimed = std::any_of(m_items.cbegin(), m_items.cend(), [slot](const CChronotabDeviceSetItem *item) {
            return item->deviceInfo().ID == slot;
        });
        if (!claimed)
            return slot;
    }
    return 0;
}

void CChronotabDeviceSetWidget::onAddDeviceToChronotab(long device, int channel, const QString &)
{
    addChannel(device, channel);
}

void CChronotabDeviceSetWidget::addChannel(long device, int channel)
{
    Tavrin_DeviceInfo info;
    if (CGlobalLogic::Instance()->getDeviceInfo(int(device), &info) <= 0) {
        updateItemListLayout();
        return;
    }
    if (info.LoginHandle < 1) {
        FancyMessageBox::showMessage(tr("Device is  not login,.And can not add."));
        return;
    }
    if (m_items.size() >= kMaxChannels) {
        FancyMessageBox::showMessage(tr("Max record plan channel number."));
        return;
    }
    if (isChannelAdded(device, channel)) {
        FancyMessageBox::showMessage(tr("This device's id has added."));
        return;
    }
    const QString name = CModelManager::Instance()->channelDisplayName(device, channel);
    Tavrin_ChronotabDeviceInfo record;
    if (addPlanDevice(freeSlot(), device, channel, name, &record)) {
        CChronotabDeviceSetItem *item = newItem();
        item->setDeviceInfo(record);
        m_items << item;
    } else {
        FancyMessageBox::showMessage(tr("Save Fail"));
    }
    updateItemListLayout();
}

// "Main" is the answer also when the box is closed with Escape.
int CChronotabDeviceSetWidget::askStream() const
{
    const int answer = CMessageBox::information(nullptr, tr("Information"), tr("Please select the video stream"),
                                                tr("Main"), tr("Sub"), QString(), 0, 0);
    return answer == 1 ? 1 : 0;
}

bool CChronotabDeviceSetWidget::addPlanDevice(int slot, long device, int channel, const QString &channelName,
                                              Tavrin_ChronotabDeviceInfo *record)
{
    Tavrin_DeviceInfo info;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->getDeviceInfo(int(device), &info) <= 0)
        return false;
    *record = Tavrin_ChronotabDeviceInfo();
    record->ID = slot;
    record->DeviceID = info.ID;
    copyField(record->Name, info.Name);
    copyField(record->Address, info.Address);
    record->Port = info.Port;
    copyField(record->CloudID, info.CloudID);
    copyField(record->MAC, info.MAC);
    copyField(record->UserName, info.UserName);
    copyField(record->Password, info.Password);
    record->DeviceType = info.DeviceType;
    record->LoginType = info.LoginType;
    record->VendorType = info.Vendor;
    record->RecordChannel = channel;
    setField(record->ChannelName, channelName);
    record->StreamType = askStream();
    record->RecordLen = kRecordLen;
    record->AlarmRecordLen = kAlarmRecordLen;
    return gateway->addChronotabDevice(*record) >= 1;
}

void CChronotabDeviceSetWidget::onDragStart(long device, int channel, int mode)
{
    if (mode != kTreeMode)
        return;
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(CScrollArea::kMimeType), QStringLiteral("%1_%2").arg(device).arg(channel).toLocal8Bit());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void CChronotabDeviceSetWidget::onAddDevicePlanByDrag(long device, int channel)
{
    if (device <= 0 || channel < kWholeDevice)
        return;
    if (channel == kWholeDevice) {
        addWholeDevice(device);
        return;
    }
    Tavrin_DeviceInfo info;
    if (CGlobalLogic::Instance()->getDeviceInfo(int(device), &info) <= 0) {
        FancyMessageBox::showMessage(tr("Device is not existing."));
        return;
    }
    addChannel(device, channel);
}

// Every channel passes the checks by itself, so a full list or a channel
// already there gives its notice again for each further channel.
void CChronotabDeviceSetWidget::addWholeDevice(long device)
{
    const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                             tr("Do you want to add all channel of this device?"), tr("Yes"), tr("No"));
    if (answer != 0)
        return;
    Tavrin_DeviceInfo info;
    if (CGlobalLogic::Instance()->getDeviceInfo(int(device), &info) <= 0)
        return;
    const int channels = info.AnalogChannels + info.DigitalChannels;
    for (int channel = 0; channel < channels; ++channel)
        addChannel(device, channel);
}

// The slot keeps its record until the next save; the week plan goes at once.
void CChronotabDeviceSetWidget::onRemoveDevice(long device, int channel, long)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const CChronotabDeviceSetItem *item) {
        return item->deviceInfo().DeviceID == device && item->deviceInfo().RecordChannel == channel;
    });
    if (found == m_items.end())
        return;
    CChronotabDeviceSetItem *item = *found;
    m_items.erase(found);
    CGlobalLogic::Instance()->removeChronotabTime(int(device), channel);
    item->hide();
    item->deleteLater();
    updateItemListLayout();
}

void CChronotabDeviceSetWidget::onBtnSave()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    bool allWritten = true;
    for (int position = 0; position < kMaxChannels; ++position) {
        const int slot = position + 1;
        if (position < m_items.size()) {
            Tavrin_ChronotabDeviceInfo &record = m_items[position]->deviceInfo();
            if (record.ID == slot)
                continue;
            // The tile counts as stored in its slot only once the store has
            // it: a refused write is written again by the next Save.
            Tavrin_ChronotabDeviceInfo stored = record;
            stored.ID = slot;
            const bool written = gateway->addChronotabDevice(stored) >= 1;
            if (written)
                record.ID = slot;
            allWritten = written && allWritten;
        } else {
            allWritten = gateway->addChronotabDevice(emptySlot(slot)) >= 1 && allWritten;
        }
    }
    FancyMessageBox::showMessage(allWritten ? tr("Save Success") : tr("Save Fail"));
}

void CChronotabDeviceSetWidget::showEvent(QShowEvent *event)
{
    reload();
    QWidget::showEvent(event);
}

void CChronotabDeviceSetWidget::reload()
{
    Tavrin_ChronotabDeviceInfo records[kMaxChannels];
    const int count = CGlobalLogic::Instance()->getAllChronotabDevices(records, kMaxChannels);
    fillItems(records, std::clamp(count, 0, kMaxChannels));
    updateItemListLayout();
}

void CChronotabDeviceSetWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateItemListLayout();
}

CChronotabDeviceSetItem *CChronotabDeviceSetWidget::newItem()
{
    auto *item = new CChronotabDeviceSetItem(m_content);
    connect(item, &CChronotabDeviceSetItem::removeDevice, this, &CChronotabDeviceSetWidget::onRemoveDevice);
    return item;
}

void CChronotabDeviceSetWidget::fillItems(const Tavrin_ChronotabDeviceInfo *records, int count)
{
    count = std::clamp(count, 0, kMaxChannels);
    for (int i = 0; i < count; ++i) {
        if (i >= m_items.size())
            m_items << newItem();
        m_items[i]->setDeviceInfo(records[i]);
    }
    while (m_items.size() > count)
        delete m_items.takeLast();
}

void CChronotabDeviceSetWidget::updateItemListLayout()
{
    delete m_content->layout();
    m_flow = new FlowLayout(m_content, 20, 30, 30);
    for (int i = 0; i < m_items.size() && i < kMaxChannels; ++i) {
        m_flow->addWidget(m_items[i]);
        m_items[i]->show();
    }
}
