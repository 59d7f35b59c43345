#pragma once

#include "TavrinTypes.h"

#include <QWidget>
#include <memory>

class CAlarmLinkWidget;
class CDeviceTreeWidget;
class CTabWidget;
class QFrame;

// The local alarm reactions of one device channel: the device panel on the
// left picks the channel, one editor per alarm type sits in the tabs on the
// right. A click reads the channel's settings from the core library; each
// editor's Apply writes the whole set back.
class CALarmSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CALarmSetWidget(QWidget *parent);
    ~CALarmSetWidget() override;

    CDeviceTreeWidget *deviceTree() const { return m_deviceTree; }
    CTabWidget *editorTabs() const { return m_editorTabs; }
    QFrame *mainFrame() const { return m_mainFrame; }
    // The editor of an alarm type; null for the types without a tab.
    CAlarmLinkWidget *editor(int type) const;

public slots:
    void onClickedDeviceChannel(long deviceId, int channel);
    void onSaveAlarmUnit(int type);

private:
    void createEditors();
    bool readChannel();
    void refuse(const QString &text);

    CDeviceTreeWidget *m_deviceTree = nullptr;
    CTabWidget *m_editorTabs = nullptr;
    CAlarmLinkWidget *m_alarmEditors[TAVRIN_ALARM_SETTING_COUNT] = {};
    QFrame *m_mainFrame = nullptr;
    std::unique_ptr<Tavrin_ChannelAlarmSettings> m_channelSettings;
    long m_deviceId = 0;
    int m_channel = 0;
};
