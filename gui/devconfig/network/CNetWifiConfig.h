#pragma once

#include "CConfigPageBase.h"

#include <QByteArray>

class CMyIpAddrEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The "Wifi" tab: the device's wireless client link (command 21,
// NET_WIFI_CONFIG_INFO of 452 bytes). The network is picked from a search
// that the device runs (command 22, SDK_NetWifiDeviceAll of 4484 bytes:
// a count, then 32 entries of 140 bytes); the pick's name, encryption and
// authentication go into the record on save.
class CNetWifiConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 21;
    static constexpr int kRecordSize = 452;
    static constexpr int kSearchCommand = 22;
    static constexpr int kSearchSize = 4484;
    static constexpr int kEntrySize = 140;
    static constexpr int kMaxEntries = 32;

    explicit CNetWifiConfig(QWidget *parent);

    // The signal level's text (0-5; anything else is "NoSignal").
    static QString signalText(int level);

    QTableView *tableViewAPList = nullptr;
    QToolButton *toolButtonSearch = nullptr;
    QCheckBox *checkBoxEnableWifi = nullptr;
    QCheckBox *checkBoxEnableNetDHCP = nullptr;
    QLineEdit *lineEditSSID = nullptr;
    QComboBox *comboBoxEncrypType = nullptr;
    QComboBox *comboBoxKeyType = nullptr;
    QLineEdit *lineEditPPPoEPassWord = nullptr;
    CMyIpAddrEdit *lineEditIPAddress = nullptr;
    CMyIpAddrEdit *lineEditNetMask = nullptr;
    CMyIpAddrEdit *lineEditDefaultGateWay = nullptr;
    QLabel *labelKeyType = nullptr;

    // The network picked from the list: a copy of its entry made at the
    // click; empty when none is picked.
    QByteArray pickedNetwork() const { return m_picked; }

signals:
    // A search request; the answer comes back as its own copy, so the
    // request names no buffer of this page.
    void emitSearchWifiDevices(char *buffer);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onNotifyUpdateResult(int cmd, int result) override;
    void onstateChangedWifi(int state);
    void onstateChangedDHCP(int state);
    void onIndexChangedKeyType(int index);
    void onbtnSearch();
    void ongetSeviceWifiDevices(const QByteArray &answer);
    void onClickedRow(const QModelIndex &index);

private:
    void createWidgets();
    void createLayout();
    void setupList();
    void showKeyType(bool shown);
    void showEncryption(const QString &type);
    int searchCount() const;
    QByteArray entry(int row) const;
    bool saveAddresses();
    void savePickedNetwork();

    QLabel *labelSSID = nullptr;
    QLabel *labelEncrypType = nullptr;
    QLabel *labelPPPoEPassword = nullptr;
    QLabel *labelIPAddress = nullptr;
    QLabel *labelNetWask = nullptr;
    QLabel *labelDefaultGateWay = nullptr;
    QStandardItemModel *m_model = nullptr;
    QByteArray m_searchAnswer; // the last search answer, kSearchSize bytes, written only here
    QByteArray m_picked;
    int m_keyType = 1;
    char *m_record = nullptr;
};
