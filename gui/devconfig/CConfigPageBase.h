#pragma once

#include "CLoadingWidget.h"

#include <QByteArray>

class QComboBox;

// Base of every remote configuration page. A page edits one fixed-size
// record of the bound device (or channel), named by its configuration
// command; the base owns the record buffer, reads the record on every show
// through the configuration container, stays disabled (busy overlay) until
// the read ends, and shows the toasts of failed reads and of save results.
//
// Contract of a page: its constructor calls initConfigBuffer once with its
// command and record size and names itself "DeviceConfigWidget_<class>";
// onUpdateConfig accepts only its command with the bound device and channel
// (g_configDeviceContext), fills its controls from its own buffer and ends
// with the base version; onSaveConfig copies its controls into its buffer,
// checks them and ends with the base version (not at all when a check
// fails); the page declares returnToMainPanel(), emitted by OK and Cancel.
class CConfigPageBase : public CLoadingWidget
{
    Q_OBJECT
public:
    explicit CConfigPageBase(QWidget *parent);
    ~CConfigPageBase() override;

    // Allocates the zero-filled record of len bytes once and hands its
    // address to *out; nothing happens when out is null.
    void initConfigBuffer(int cmd, char **out, int len);

    int command() const { return m_command; }
    char *buffer() const { return m_buffer; }
    int length() const { return m_length; }

    // Clears the 128 flags of mask, then ORs the user-role value of item i of
    // list into flag i (items past 128 are left out); true when a flag so
    // written is above 0.
    static bool getCheckedChannelMask(char *mask, QComboBox *list);

    static constexpr int kChannelMaskSize = 128;

signals:
    void getConfig(int cmd, char *buffer, int length);
    void saveConfig(int cmd, char *buffer, int length);

public slots:
    // data: the reply's bytes (empty after a failure); the record is already
    // in the page's own buffer, which is what pages read.
    virtual void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok);
    virtual void onSaveConfig();
    virtual void onNotifyUpdateResult(int cmd, int result);
    virtual void onNotifySavedResult(int cmd, int result);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void linkToContainer();

    int m_command = 0;
    char *m_buffer = nullptr;
    int m_length = 0;
};

// Reverses the four bytes of an IPv4 address: network order in a record,
// host order in the controls, and back.
int swapIpv4ByteOrder(int value);
