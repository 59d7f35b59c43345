#pragma once

#include <QByteArray>
#include <QWidget>

class CChannelModeConfig;
class CConfigTabs;
class CDigitalChannelConfig;
class CDigitalChannelStatusConfig;
class QTabWidget;

// The three channel pages of a recorder under one tab widget and one set of
// Apply, OK and Cancel: "Digital Channel", "Channel Status" and "Channel
// Mode". The tabs follow the bound device each time the program shows the
// container; Apply and OK save the current tab only while it holds its read.
class CChannelManagerConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CChannelManagerConfig(QWidget *parent);

    QTabWidget *tabWidget() const { return m_tabs; }
    CDigitalChannelConfig *digitalChannelPage() const { return m_digital; }
    CDigitalChannelStatusConfig *statusPage() const { return m_status; }
    CChannelModeConfig *channelModePage() const { return m_mode; }

signals:
    void returnToMainPanel();
    void updateDigRemoteChannelConfig(long device, int channel, int cmd, const QByteArray &data, int result);
    void updateDigRemoteChannelSearchDevice(long device, int channel, int cmd, const QByteArray &data, int result, int form);
    void updateDigitalChannelModifyDeviceIP(long device, int channel, int cmd, int result);

public slots:
    void onApply();
    void onOk();
    void onCancel();
    void onTabChanged(int) {}

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTabWidget *m_tabs = nullptr;
    CConfigTabs *m_tabSet = nullptr;
    CDigitalChannelConfig *m_digital = nullptr;
    CDigitalChannelStatusConfig *m_status = nullptr;
    CChannelModeConfig *m_mode = nullptr;
};
