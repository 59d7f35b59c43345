#pragma once

#include "TavrinTypes.h"

#include <QList>
#include <QWidget>

class CChronotabDeviceSetItem;
class CDeviceTreeWidget;
class CScrollArea;
class FlowLayout;
class QToolButton;

// "Device Set": the channels Chronotab records on schedule, at most 36, each
// one record in a numbered slot of chronotab.db. Channels come from the
// device tree beside the list (its add command, or a drag of a channel or a
// whole device), go with their tile's close button, and "Save" renumbers the
// slots in list order.
class CChronotabDeviceSetWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = TAVRIN_CHRONOTAB_SLOTS;

    explicit CChronotabDeviceSetWidget(QWidget *parent);

    bool isChannelAdded(long device, int channel) const;
    bool addPlanDevice(int slot, long device, int channel, const QString &channelName,
                       Tavrin_ChronotabDeviceInfo *record);
    void fillItems(const Tavrin_ChronotabDeviceInfo *records, int count);
    void updateItemListLayout();

    const QList<CChronotabDeviceSetItem *> &items() const { return m_items; }
    CDeviceTreeWidget *deviceTree() const { return m_deviceTree; }
    CScrollArea *dropArea() const { return m_dropArea; }
    QToolButton *saveButton() const { return m_save; }

public slots:
    void onAddDeviceToChronotab(long device, int channel, const QString &name);
    void onDragStart(long device, int channel, int mode);
    void onAddDevicePlanByDrag(long device, int channel);
    void onRemoveDevice(long device, int channel, long item);
    void onBtnSave();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void addChannel(long device, int channel);
    void addWholeDevice(long device);
    int freeSlot() const;
    int askStream() const;
    CChronotabDeviceSetItem *newItem();
    void reload();

    CDeviceTreeWidget *m_deviceTree = nullptr;
    CScrollArea *m_dropArea = nullptr;
    QWidget *m_content = nullptr;
    FlowLayout *m_flow = nullptr;
    QToolButton *m_save = nullptr;
    QList<CChronotabDeviceSetItem *> m_items;
};
