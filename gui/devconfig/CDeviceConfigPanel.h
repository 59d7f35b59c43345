#pragma once

#include "CConfigPageBase.h"

#include <QIcon>
#include <QSet>

class CButtonPanel;

// The function panel: four titled groups of picture buttons, one per
// configuration function, shown or hidden for the bound device and channel
// by the device record and the device's ability block (command 0, which the
// panel reads as its own record). It is the only writer of
// g_configDeviceContext.
class CDeviceConfigPanel : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kFirstGroup = 3;
    static constexpr int kLastGroup = 6;

    explicit CDeviceConfigPanel(QWidget *parent);
    // The ability block lives in this panel's buffer: the context forgets it.
    ~CDeviceConfigPanel() override;

    // The button's index in its group, or -1 for a group other than 3 to 6.
    int addFunctionButton(int group, const QString &caption, const QString &whatsThis, QIcon icon, int id,
                          QString imageName);
    void setFunctionHidden(int group, int id, bool hidden);
    // Group 3 "General Config", 4 "Alarm Config", 5 "Storage Config", 6 "System Tool".
    CButtonPanel *group(int group) const;
    bool isFunctionShown(int id) const;
    // A function whose page has no form yet is never shown, whatever the
    // device offers; every function has a form until told otherwise.
    void setFunctionHasForm(int id, bool hasForm);

signals:
    void functionSelected(int id);

public slots:
    void onBindDeviceChannel(long device, int channel);
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onUpdateDeviceUpgradeProgress(long device, long handle, int kind, int state, int progress, int result);

private:
    void setGroupsEnabled(bool enabled);
    void showFunction(int id, bool shown);
    void applyBindingRules(int channel, bool ipc);
    void applyReplyRules(long device);
    bool ability(int index) const;

    CButtonPanel *m_groups[kLastGroup - kFirstGroup + 1] = {};
    long m_lastBoundDevice = 0;
    char *m_abilities = nullptr;
    QSet<int> m_withoutForm;
};
