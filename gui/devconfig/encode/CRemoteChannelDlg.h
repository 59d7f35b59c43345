#pragma once

#include "CBoxDialog.h"

#include <QByteArray>
#include <QMap>
#include <QModelIndex>
#include <QString>

class CMyIpAddrEdit;
class CRemoteNetSetDlg;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Remote Channel Config": one remote device configuration (RemoteDeviceConfig,
// 604 bytes) of a digital channel. The recorder's remote-channel information
// (command 64) decides the protocols, the search form and whether addresses
// may be changed; its LAN search (command 65) lists devices, a click takes a
// device into the form; "NetConfig" changes a found device's address through
// the device address dialog (command 66). The replies arrive through the
// digital channel page's relays, each carrying its own copy of the bytes.
class CRemoteChannelDlg : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kEntryBytes = 604;
    enum class SearchForm { None, Local, Extended };

    CRemoteChannelDlg(QWidget *parent, int unused);

    // Before every run: the entry to edit (null to add entry `number`), the
    // device and the digital channel. An edited entry is copied: what the
    // dialog changes reaches the page only through OK.
    void setRemoteChannelConfig(const QByteArray *entry, int number, int unused, long device, int channel);
    QByteArray getRemoteChannelConfig() const { return m_entry; }

    CRemoteNetSetDlg *netSetDialog() const { return m_netSet; }
    QStandardItemModel *resultModel() const { return m_model; }
    SearchForm sentSearchForm() const { return m_sentForm; }
    // The recorder's information of this run has arrived.
    bool hasRecorderInformation() const { return m_infoRead; }

    QLineEdit *lineEditCfgName = nullptr;
    QComboBox *comboBoxDevType = nullptr;
    QComboBox *comboBoxProtocol = nullptr;
    QLineEdit *lineEditRemoteChannel = nullptr;
    QLabel *labelStream = nullptr;
    QComboBox *comboBoxStream = nullptr;
    QLabel *labelIPAddress = nullptr;
    CMyIpAddrEdit *lineEditIPAddress = nullptr;
    QLineEdit *lineEditOtherAddress = nullptr;
    QToolButton *toolButtonNetCommonConfig = nullptr;
    QLabel *labelPortNum = nullptr;
    QLineEdit *lineEditPortNum = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    QToolButton *toolButtonSearch = nullptr;
    QLabel *labelProtocol1 = nullptr;
    QComboBox *comboBoxProtocol1 = nullptr;
    QTableView *tableViewDevice = nullptr;
    QToolButton *toolButtonOk = nullptr;
    QToolButton *toolButtonCancel = nullptr;

signals:
    void searchStateChanged(bool searching);

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onbtnSearch();
    void onbtnSetNetConfig();
    void onProtocolChanged(int index);
    void onClickedRow(const QModelIndex &index);
    void onUpdateDeviceCofnig(long device, int channel, int cmd, const QByteArray &data, int result);
    void onUpdateSearchDevice(long device, int channel, int cmd, const QByteArray &data, int result, int form);
    void onUpdateModifyDeviceIP(long device, int channel, int cmd, int result);
    void onUpdateDigRemoteChannelConfig(long, int, int) {}
    // A failed remote-channel read (64) or search (65), told by the container.
    void onRequestFailed(int cmd, int result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void fitResultColumns();
    void connectSignals();
    void fillProtocolBoxes();
    void fillFromEntry();
    void showNatWidgets(bool nat);
    void selectProtocolData(int data);
    int protocolData() const;
    void listLocalResults(const QByteArray &data);
    void listExtendedResults(const QByteArray &data);
    void appendResult(const QByteArray &record, int offset, const QString &serial);
    QByteArray selectedRecord() const;
    void clearResults();
    bool infoFlag(int offset) const;

    long m_device = 0;
    int m_channel = 0;
    int m_newEntry = -1;
    QStandardItemModel *m_model = nullptr;
    QByteArray m_info;       // remote-channel information, 216 bytes
    QByteArray m_entry;      // the entry being edited, 604 bytes
    QByteArray m_local;      // local search answer, 500 records of 144 bytes
    QByteArray m_keptRecord; // SDK_CONFIG_NET_COMMON after an address change
    QByteArray m_extended;   // extended search answer (SDK_NetDevList)
    QByteArray m_request;    // the address change request (SDK_IPSetCfg)
    bool m_extendedSearch = false;
    bool m_infoRead = false;
    bool m_changeSent = false; // an address change waits for its result
    SearchForm m_sentForm = SearchForm::None;
    SearchForm m_listedForm = SearchForm::None;
    // Local results by their address bytes read as a little-endian signed
    // number, each the byte offset of its record; the all-zero records are
    // left out.
    QMap<qint32, int> m_localMap;
    int m_selectedRow = -1;
    int m_previousRow = -1;
    QString m_lastNewAddress;
    CRemoteNetSetDlg *m_netSet = nullptr;
};
