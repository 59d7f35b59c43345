#pragma once

#include "CLoadingWidget.h"
#include "TextField.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QToolButton;

// How a form shapes the standard button row of its page.
struct ButtonRowShape {
    QSize buttonSize{80, 35}; // each button at least this large
    int trailingSpace = 0;    // fixed room after "Cancel"
    int spacing = -1;         // between the buttons; below 0 the style's
};

// Base of every remote configuration page. A page edits one fixed-size
// record of the bound device (or channel), named by its configuration
// command; the base owns the record buffer, reads the record on every show
// through the configuration container, stays disabled (busy overlay) until
// the read ends, and shows the toasts of failed reads and of save results.
//
// Contract of a page: its constructor calls initConfigBuffer once with its
// command and record size and names itself "DeviceConfigWidget_<class>";
// onUpdateConfig returns unless acceptsReply(cmd, device, channel), fills its
// controls from its own buffer and ends with the base version; onSaveConfig
// copies its controls into its buffer, checks them and ends with the base
// version (not at all when a check fails). The base declares
// returnToMainPanel(), which the container links for every page; a page
// must not declare it again (a second declaration hides the base's signal
// from that link). The model of a page is cuartconfig: a form and its two
// conversions, record to controls and controls to record.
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

    // False while the page is a placeholder without its form: the function
    // panel hides the function of a page without a form.
    virtual bool hasForm() const { return true; }

    // True for a reply of the page's command with the bound device and channel.
    bool acceptsReply(int cmd, long device, int channel) const;

    // True while the page holds a successful read of its record for the
    // device and channel bound now (or, for a page that keeps its binding,
    // for the binding of that read). Only such a page saves: a read that is
    // pending, failed or cut short, or that was made for another binding,
    // holds nothing the page may write.
    bool holdsRead() const;
    // True when the page's last read was made for the device and channel bound now.
    bool readIsOfTheBinding() const;

    // Enables or disables the page's direct child controls, except its way
    // back and the controls it excluded; the busy overlay and the page's
    // dialogs are never touched.
    void setControlsEnabled(bool enabled);

    // The page's name in its toasts where the command table has none: the
    // caption of its function button, or its tab's label.
    void setFunctionCaption(const QString &caption) { m_functionCaption = caption; }
    // The page's name in its toasts; a toast that may stand over another
    // device's page (the panel's, a window's that keeps its binding) names
    // the device as well.
    QString toastName(bool save) const;

    // Clears the 128 flags of mask, then ORs the user-role value of item i of
    // list into flag i (items past 128 are left out); true when a flag so
    // written is above 0.
    static bool getCheckedChannelMask(char *mask, QComboBox *list);

    static constexpr int kChannelMaskSize = 128;

    // The standard button row, made by createButtonRow; null on a page with its own buttons.
    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

signals:
    void getConfig(int cmd, char *buffer, int length);
    void saveConfig(int cmd, char *buffer, int length);
    // The save of a page that keeps its binding: to the device and channel
    // its record was read from.
    void saveConfigTo(long device, int channel, int cmd, char *buffer, int length);
    void returnToMainPanel();
    // A read went out, or its reply was taken: holdsRead() may have changed.
    void readStateChanged();

public slots:
    // data: the reply's bytes (empty after a failure); the record is already
    // in the page's own buffer, which is what pages read.
    virtual void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok);
    virtual void onSaveConfig();
    virtual void onNotifyUpdateResult(int cmd, int result);
    virtual void onNotifySavedResult(int cmd, int result);
    // Apply saves; OK saves and goes back without waiting for the result.
    // Neither saves a page that does not hold its read (OK then only goes
    // back), nor while checkControls() refuses (OK then stays).
    void onApply();
    void onOK();

protected:
    // Asked by Apply and OK before they save: a page whose controls hold
    // something it must not send shows why and answers false, and stays.
    virtual bool checkControls() { return true; }

    // A child of the page with its object name (the skin and the tests find
    // it by that name) and its text: a caption, a check box, a button.
    template <typename Widget>
    Widget *namedChild(const char *name, const QString &text)
    {
        auto *made = new Widget(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    }
    void showEvent(QShowEvent *event) override;

    // For a window of its own that stays open while the operator binds
    // another device in the tree: its read stays its own, and its save goes
    // to the device and channel that read came from.
    void setKeepsItsBinding(bool keeps) { m_keepsItsBinding = keeps; }

    // Apply, OK and Cancel, right-aligned, each at least the shape's size
    // (80 x 35 unless a form says otherwise) and named objectName for the
    // skin. Cancel is the page's way back and stays enabled after a failed
    // read.
    QHBoxLayout *createButtonRow(const QString &objectName, const ButtonRowShape &shape = {});
    // A control that setControlsEnabled leaves alone: the way back, or one
    // the page keeps fixed.
    void excludeFromControlsEnabled(QWidget *control) { m_excluded.append(control); }
    // Gives back the controls the last failed read disabled; every show does
    // it before its read, a page that reads otherwise calls it first.
    void restoreControlsOfAFailedRead();

    // Fields of the page's record at byte offsets, checked against its size.
    qint32 int32At(int offset) const;
    void setInt32At(int offset, qint32 value);
    quint8 byteAt(int offset) const;
    void setByteAt(int offset, quint8 value);
    bool flagAt(int offset) const;
    void setFlagAt(int offset, bool on);
    QString textAt(int offset, int width) const;
    void setTextAt(int offset, int width, const QString &text);
    QString textAt(int offset, int width, TextField::Encoding encoding) const;
    void setTextAt(int offset, int width, const QString &text, TextField::Tail tail,
                   TextField::Encoding encoding = TextField::Encoding::Local8Bit);

private:
    // The last reply taken for the page's command: its binding and whether
    // it brought the record.
    struct HeldRead
    {
        bool ok = false;
        long device = 0;
        int channel = 0;
    };

    void linkToContainer();
    void forgetRead();
    void clearForm();
    void disableControlsOfAFailedRead();
    QString deviceName(long device) const;

    int m_command = 0;
    char *m_buffer = nullptr;
    int m_length = 0;
    QString m_functionCaption;
    QList<QPointer<QWidget>> m_excluded;
    // The controls a failed read disabled: the next read gives them back.
    QList<QPointer<QWidget>> m_disabledByFailedRead;
    HeldRead m_read;
    bool m_keepsItsBinding = false;
};

// Reverses the four bytes of an IPv4 address: network order in a record,
// host order in the controls, and back.
int swapIpv4ByteOrder(int value);
