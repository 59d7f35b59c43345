#pragma once

#include <QWidget>

class CConfigTabs;
class COtherToolFunctionConfig;
class CResumeDefaultConfig;
class CUserManagerConfig;
class QTabWidget;
class QToolButton;

// The "System Tool" pages on three tabs (restore defaults, device users,
// maintenance) with one Apply / OK / Cancel row for all, Apply and OK only
// for a tab that holds its read. Nothing in the
// program shows it: the configuration container holds the three pages on
// its own stack. It relays the user and export replies to its pages, and
// the maintenance page's upgrade request and way back to its own owner.
class CToolManagerConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CToolManagerConfig(QWidget *parent);

    QTabWidget *tabWidget() const { return m_tabs; }
    CResumeDefaultConfig *resumeDefault() const { return m_resumeDefault; }
    CUserManagerConfig *userManager() const { return m_userManager; }
    COtherToolFunctionConfig *otherTool() const { return m_otherTool; }

    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

signals:
    void returnToMainPanel();
    void getConfig(int cmd, char *buffer, int length);
    void saveConfig(int cmd, char *buffer, int length);
    void getCurrentDeviceID(long &device);
    void updateUserManagerResult(long device, int channel, int cmd, int result);
    void updateUserManagerInfo(long device, int channel, int cmd, const QByteArray &data, int length);
    void updateDeviceExportConfig(long device, int channel, int cmd, const QByteArray &data, int length);
    void updateDeviceImportConfigResult(long device, int channel, int cmd, int result);
    void startUpgrade(const QByteArray &data, int length, int mode);

public slots:
    void onOk();
    void onApply();
    void onCancel();
    void onTabChanged(int index);

protected:
    // Every show the program asks for starts on the first tab.
    void showEvent(QShowEvent *event) override;

private:
    QTabWidget *m_tabs = nullptr;
    CConfigTabs *m_tabSet = nullptr;
    CResumeDefaultConfig *m_resumeDefault = nullptr;
    CUserManagerConfig *m_userManager = nullptr;
    COtherToolFunctionConfig *m_otherTool = nullptr;
};
