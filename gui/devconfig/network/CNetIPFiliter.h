#pragma once

#include "CConfigPageBase.h"

#include <QHostAddress>
#include <QList>

class CMyIpAddrEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The "IPFiliter" tab: the switch and the two address lists of the device's
// client filter, banned (black) and trusted (white), 64 IPv4 addresses each
// (command 13, NET_IP_FILTER_CONFIG_INFO of 516 bytes). The table shows and
// edits the list of the chosen restrict type; every add and delete rewrites
// that list with its addresses in the first slots.
class CNetIPFiliter : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 13;
    static constexpr int kRecordSize = 516;
    static constexpr int kSlots = 64;

    // Where the page learns this computer's own addresses, which it refuses
    // in either list; tests put their own in. Null restores the interfaces'.
    using LocalAddresses = QList<QHostAddress> (*)();
    static void setLocalAddresses(LocalAddresses source);

    explicit CNetIPFiliter(QWidget *parent);

    QCheckBox *checkBoxEnableIPFiliter = nullptr;
    QComboBox *comboBoxRestrictType = nullptr;
    CMyIpAddrEdit *lineEditIPAddress = nullptr;
    QToolButton *toolButtonAddIPAddress = nullptr;
    QToolButton *toolButtonDeleteIPaddress = nullptr;
    QTableView *tableViewIPAddressList = nullptr;
    QStandardItemModel *model() const { return m_model; }

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCurrentChangedIndexRestrictType(int index);
    void onAddIPAddress();
    void onDeleteIPAddress();
    void onstateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void setUpTable();
    void showList(int listOffset);
    void appendRow(quint32 address);
    // The message refusing the address, or empty when it may be added.
    QString refusal(quint32 address) const;
    void rewriteShownList();
    int shownListOffset() const;
    quint32 slotAddress(int listOffset, int slot) const;

    QLabel *label_2 = nullptr;
    QStandardItemModel *m_model = nullptr;
    char *m_record = nullptr;
};
