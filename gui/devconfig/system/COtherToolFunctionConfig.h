#pragma once

#include "CConfigPageBase.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The device's maintenance page behind "More" (command 68: AUTOMAINTAIN_CONFIG
// then UPGRADE_CONFIG, 3084 bytes): firmware upgrade from a local file or to
// the online version the device offers, automatic reboot, deletion and online
// upgrade, and the export and import of the device's configuration (command
// 69, DEVICEIMPORTANDEXPORT_CONFIG, which the page reads and writes itself).
// Only the automatic maintenance part reaches the device on a save.
class COtherToolFunctionConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 68;
    static constexpr int kRecordSize = 3084;
    static constexpr int kExportCommand = 69;
    static constexpr int kExportRecordSize = 65604;
    static constexpr int kExportDataOffset = 68;
    static constexpr int kExportDataSize = 65536;
    static constexpr int kOnlineVersionOffset = 204;
    static constexpr int kOnlineVersionSize = 144;
    static constexpr int kMaxUpgradePathLength = 256;
    // startUpgrade's modes.
    static constexpr int kUpgradeFromFile = 0;
    static constexpr int kUpgradeOnline = 1;

    explicit COtherToolFunctionConfig(QWidget *parent);

    // "Cfg_<name>_<yyyyMMddhhmm>_.cfg" with the device's name text made one
    // safe file-name component.
    static QString exportFileName(const QString &deviceName, const QDateTime &localTime);
    // The data bytes of an export answer: min(length field, 65536, answer
    // length - 68) from offset 68; false for a negative length field.
    static bool exportedData(const QByteArray &answer, QByteArray *data);
    // Writes a new file in folder named name, or, where such a file exists,
    // name with a number added before ".cfg"; the path written, or empty when
    // no file could be written whole.
    static QString writeConfigFile(const QString &folder, const QString &name, const QByteArray &data);
    // At most maxBytes of the file; false when it cannot be read.
    static bool readConfigFile(const QString &path, QByteArray *data, int maxBytes);

    QGroupBox *groupBoxUpgrade = nullptr;
    QLabel *labelLocalUpgrade = nullptr;
    QLabel *labelFileName = nullptr;
    QLineEdit *lineEditFilePath = nullptr;
    QToolButton *toolButtonBrowse = nullptr;
    QToolButton *toolButtonLocalUpgrade = nullptr;
    QLabel *labelUpgradeOnlineUpgrade = nullptr;
    QLabel *labelOnlineUpgradeVersion = nullptr;
    QToolButton *toolButtonOnlineUpgrade = nullptr;
    QGroupBox *groupBoxAutoMaintenance = nullptr;
    QComboBox *comboBoxAutoReboot = nullptr;
    QLabel *labelAt = nullptr;
    QComboBox *comboBoxAtTime = nullptr;
    QComboBox *comboBoxAutoDelete = nullptr;
    QLineEdit *lineEditDaysAgo = nullptr;
    QLabel *labelDaysAgo = nullptr;
    QLabel *labelOnlineUpgrade = nullptr;
    QCheckBox *checkBoxAutoUpgrade = nullptr;
    QGroupBox *groupBoxImportAndExport = nullptr;
    QToolButton *toolButtonImportConfig = nullptr;
    QToolButton *toolButtonExportConfig = nullptr;
    QToolButton *toolButtonImportLog = nullptr;
    QToolButton *toolButtonExportLog = nullptr;

signals:
    // data: a firmware path of length bytes (mode 0) or the online version block (mode 1).
    void startUpgrade(const QByteArray &data, int length, int mode);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onAutoRebootDayChanged(int index);
    void onAutoDeleteChanged(int index);
    void onDaysAgoChanged(const QString &text);
    void onBtnLocalUpgradeBrowse();
    void onBtnLocalUpgradeUpgrade();
    void onBtnOnlineUpgradeUpgrade();
    void onBtnImportConfig();
    void onBtnExportConfig();
    // data: the command-69 answer, copied by its length.
    void onUpdateExportDeviceConfig(long device, int channel, int cmd, const QByteArray &data, int length);
    void onUpdateDeviceImportConfigResult(long device, int channel, int cmd, int result);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    QToolButton *newButton(const QString &text, const QSize &size);
    // Record to controls, in the order of a fill.
    void showUpgradeRows();
    bool localUpgradeOffered() const;
    bool showOnlineUpgradeRow();
    void showMaintenance();
    QString firmwareDate() const;
    bool sentByBoundDevice(long device, int channel) const;

    char *m_record = nullptr;
    QByteArray m_transferRecord;  // the export and import record
    QByteArray m_onlineVersion;   // the block an online upgrade hands on
    QString m_exportFolder;
    bool m_exportPending = false; // an export asked for and not yet answered
};
