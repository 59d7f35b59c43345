#pragma once

#include "CDropWidget.h"

#include <QAbstractItemDelegate>
#include <QModelIndex>
#include <functional>

class CChoiceGroupdlg;
class CDeviceEditDlg;
class CItemCBGroupDelegate;
class CItemDeviceNameDelegate;
class CItemModifyIPDelegate;
class CLoadingTableView;
class CModifyDeviceIP;
class CShowDimenCode;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDateTime;
class QGridLayout;
class QLabel;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QToolButton;
struct Tavrin_DeviceInfo;

// The device manager page: devices found on the LAN above the devices of
// the client; adds, removes, renames and edits devices, creates groups,
// changes a found device's address, shows QR codes, disk and record state,
// and exports or imports the device list. It keeps no device data: it reads
// rows of the shared models and goes to the core library through the gateway.
class CDeviceManagerWidget : public CDropWidget
{
    Q_OBJECT
public:
    // The button groups that map a device ID to the button of its row.
    enum ButtonGroup { EditButtons, ModifyIpButtons, QrButtons, RefreshButtons, DiskButtons, RecordButtons,
                       ButtonGroupCount };

    // What an import did: devices added, devices not added, and whether the
    // device limit ended it.
    struct ImportResult
    {
        bool read = false;   // the file held a device list
        int added = 0;
        int skipped = 0;
        bool limitReached = false;
    };

    explicit CDeviceManagerWidget(QWidget *parent);
    ~CDeviceManagerWidget() override;

    CLoadingTableView *searchedTable() const { return m_searchedTable; }
    CLoadingTableView *addedTable() const { return m_addedTable; }
    QCheckBox *selectAllSearched() const { return m_selectAllSearched; }
    QCheckBox *selectAllAdded() const { return m_selectAllAdded; }
    CDeviceEditDlg *editDialog() const { return m_editDialog; }
    CModifyDeviceIP *modifyIPDialog() const { return m_modifyIPDialog; }
    CChoiceGroupdlg *choiceGroupDialog() const { return m_choiceGroupDialog; }
    QButtonGroup *buttonGroup(ButtonGroup kind) const { return m_groups[kind]; }
    CItemModifyIPDelegate *modifyIPDelegate() const { return m_modifyIPDelegate; }
    CItemCBGroupDelegate *groupDelegate() const { return m_groupDelegate; }

    // The export's suggested file name at that moment.
    static QString backupFileName(const QDateTime &now);
    // Writes the device list and toasts the outcome; true when written.
    bool backupDeviceList(const QString &path);
    // Adds the devices of a device-list file and toasts what was done.
    ImportResult importDeviceList(const QString &path);

public slots:
    void onSearchDevice();
    void onAddSearchedDevice();
    void onAddManual();
    void onRemoveDevice();
    void onDeviceInfo(int deviceId);
    void onModifyIP(int deviceId);
    void onDeviceRowAdded(const QModelIndex &parent, int first, int last);
    void onSelectAllSearchDevices(int state);
    void onSelectAllExistDevices(int state);
    void onIPSaved(int row, const QString &address, int port, const QString &mask, const QString &gateway);
    void onCloseEditDeviceName(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    void onEnableAutoModDeviceIP(int state);
    void onEnableSearchShowAddedDevices(int state);
    void onAddGroup();
    void onClickedExistingDevicesTable(const QModelIndex &index);
    void onClickedsearchedDevicesTable(const QModelIndex &index);
    void onSearchDeviceEnded();
    void onIPV6Search();
    void onRemoveDeviceGroupBtn(long deviceId);
    void onShowDimenCode(int deviceId);
    void onRefreshDeviceStatusInfo(int deviceId);
    void onUpdateOemDeviceStatusInfo(long deviceId);
    void onUpdataGroupInfo(long groupId);
    void onUpdateAllDevicesNum();
    void onBackupDevice();
    int onImportDevice();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class RowVariant { Build, Added };

    void createWidgets();
    void createLayout();
    void setUpSorting(QTableView *table);
    void setUpSearchedTable();
    void setUpAddedTable();
    QCheckBox *createSelectAll(QWidget *table, int leftMargin);
    void connectSignals();
    void installDelegates();

    QStandardItemModel *searchedModel() const;
    QStandardItemModel *addedModel() const;
    bool cloudAccount() const;
    int searchTimeMs() const;
    void buildRowWidgets(int row, RowVariant variant);
    QToolButton *rowButton(const char *name, const char *picture, const QString &tip, int size = 20);
    QWidget *emptyCell();
    void clearAddedTableFocus(int deviceId);
    void restoreDeviceName(int deviceId, const Tavrin_DeviceInfo &record);
    static int countChecked(QStandardItemModel *model);
    static void setAllChecked(QStandardItemModel *model, int state);
    // Runs act on every checked row, also when act takes the row out of the model.
    static void forEachCheckedRow(QStandardItemModel *model, const std::function<void(int, QStandardItem *)> &act);
    int groupColumn() const;
    bool hasVendorColumn() const;
    void fitAddedColumns();
    int widestText(int column, int first = 0, int last = -1) const;
    void onAddedTextsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    QString deviceNameRefusal(const QString &name) const;
    static QString statusDiskTip(const struct Tavrin_DeviceStatusInfo &block);
    static QString statusRecordTip(const struct Tavrin_DeviceStatusInfo &block, int channels);
    static QString addRefusalText(int result);
    int importGroupId(int exportedId, const QString &name);

    QButtonGroup *m_groups[ButtonGroupCount] = {};
    CDeviceEditDlg *m_editDialog = nullptr;
    CModifyDeviceIP *m_modifyIPDialog = nullptr;
    QCheckBox *m_selectAllSearched = nullptr;
    QCheckBox *m_selectAllAdded = nullptr;
    CShowDimenCode *m_qrDialog = nullptr;
    CChoiceGroupdlg *m_choiceGroupDialog = nullptr;
    int m_chosenGroupId = 0;

    QLabel *m_onlineDevicesNum = nullptr;
    QLabel *m_allDevicesNum = nullptr;
    QLabel *m_onlineNum = nullptr;
    CLoadingTableView *m_searchedTable = nullptr;
    CLoadingTableView *m_addedTable = nullptr;
    QCheckBox *m_showAddedDevices = nullptr;
    QCheckBox *m_autoModifyIP = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_ipv6SearchButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QPushButton *m_addManualButton = nullptr;
    QPushButton *m_addGroupButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_backupButton = nullptr;
    QPushButton *m_importButton = nullptr;
    CItemCBGroupDelegate *m_groupDelegate = nullptr;
    CItemModifyIPDelegate *m_modifyIPDelegate = nullptr;
    CItemDeviceNameDelegate *m_nameDelegate = nullptr;
};
