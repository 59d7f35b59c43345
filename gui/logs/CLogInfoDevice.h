#pragma once

#include "TavrinTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QWidget>

class CLogStorage;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The "Device" tab of the log page: the log a device keeps about itself,
// read page by page through the gateway, cleared, exported, and the device's
// log storage switches (CLogStorage) where its ability block offers them.
// Every answer arrives later as a gateway signal.
class CLogInfoDevice : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAbilitySize = 208;
    static constexpr int kAbilityCommand = 0;
    static constexpr int kLogStorageByte = 197;   // ability: the device has log storage switches
    static constexpr int kStorageSize = 2;
    static constexpr int kStorageCommand = 340;

    explicit CLogInfoDevice(QWidget *parent = nullptr);

    QDateTimeEdit *beginEdit() const { return m_begin; }
    QDateTimeEdit *endEdit() const { return m_end; }
    QComboBox *typeCombo() const { return m_type; }
    QComboBox *deviceCombo() const { return m_device; }
    QToolButton *searchButton() const { return m_search; }
    QToolButton *clearButton() const { return m_clear; }
    QToolButton *setButton() const { return m_set; }
    QToolButton *exportButton() const { return m_export; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QStandardItemModel *model() const { return m_model; }
    CLogStorage *storageDialog() const { return m_storageDialog; }
    int deviceId() const { return m_deviceId; }

    // Fills the type, title and remark texts of one device-log entry.
    void translateLogInfo(int typeCode, int subKind, QString detail);
    QString typeText() const { return m_typeText; }
    QString titleText() const { return m_titleText; }
    QString remarkText() const { return m_remarkText; }

public slots:
    void onSearchDeviceLogInfo();
    void onSearchPreviousLogInfo();
    void onSearchNextLogInfo();
    void onClearDevLog();
    void onExportDeiceLogInfo();
    void onGetDevLogConfig();
    void onDeviceLogInfoSearch(Tavrin_LogInfo record, int count);
    void onSetBtnState(long device, int previous, int next);
    void onCurrenIndexDeviceName(int index);
    void onCurrenIndexType(int index);
    void onDateTimeChangedBegin(const QDateTime &time);
    void onDateTimeChangedEnd(const QDateTime &time);
    void onUpdateDevicesInfo(int phase);
    void onGetDevLogFunction();
    // data: the gateway's copy of the answer.
    void onDeviceConfigUpdate(long device, int channel, int command, QByteArray data, int length, int result);
    void onDeviceConfigSaved(long device, int channel, int command, int result);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void clearTable();
    void requestPage(int pageRequest);
    void applyFilterRule();
    void setPagingButtons(bool previous, bool next);
    void selectDevice(int deviceId);
    int currentDeviceData() const;

    // The text mapping, in CLogInfoDeviceTexts.cpp.
    void translateAlarm(int subKind, const QString &detail);
    void translateRecord(int subKind);

    QTableView *m_table = nullptr;
    QLabel *m_beginLabel = nullptr;
    QDateTimeEdit *m_begin = nullptr;
    QLabel *m_endLabel = nullptr;
    QDateTimeEdit *m_end = nullptr;
    QLabel *m_typeLabel = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_deviceLabel = nullptr;
    QComboBox *m_device = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;

    // The search the shown page belongs to; null times before the first.
    int m_searchedType = -1;
    int m_searchedDeviceIndex = -1;
    QDateTime m_searchedBegin;
    QDateTime m_searchedEnd;
    // The device name of that search: the export names the device the rows came from.
    QString m_searchedDeviceName;
    bool m_previousEnabled = false;
    bool m_nextEnabled = false;

    QString m_typeText;
    QString m_titleText;
    QString m_remarkText;

    QStandardItemModel *m_model = nullptr;
    QToolButton *m_search = nullptr;
    QToolButton *m_export = nullptr;
    QToolButton *m_clear = nullptr;
    QToolButton *m_set = nullptr;
    QByteArray m_storage;
    QByteArray m_ability;
    CLogStorage *m_storageDialog = nullptr;
    int m_deviceId = -1;
    bool m_devicesSettled = true;
};
