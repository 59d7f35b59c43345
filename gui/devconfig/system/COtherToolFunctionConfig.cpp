#include "COtherToolFunctionConfig.h"

#include "CDeviceConfigTransport.h"
#include "CFileChooser.h"
#include "CIniFile.h"
#include "CMainIni.h"
#include "Clock.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "RecordField.h"
#include "SafeFileName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace {

// AUTOMAINTAIN_CONFIG (bytes 0-95).
constexpr int kAutoUpgradeFlag = 0;
constexpr int kRebootDay = 4;
constexpr int kRebootHour = 8;
constexpr int kDeleteDays = 12;
constexpr int kAutoUpgradeOffered = 16;
constexpr int kAutoUpgradeOn = 84;
// UPGRADE_CONFIG (bytes 96-3083).
constexpr int kHardware = 96, kHardwareWidth = 64;
constexpr int kFirmwareYear = 160, kFirmwareMonth = 164, kFirmwareDay = 168;
constexpr int kOnlineChecked = 192;
constexpr int kOnlineOffered = 196;
constexpr int kOnlineListed = 200;
constexpr int kOnlineName = 204, kOnlineNameWidth = 128;
constexpr int kOnlineDate = 332, kOnlineDateWidth = 16;
// DEVICEIMPORTANDEXPORT_CONFIG.
constexpr int kExportLength = 0;
constexpr int kExportName = 4, kExportNameWidth = 64;

// The only firmware of the special board without a local upgrade.
const QDate kNoLocalUpgradeBuild(2014, 9, 26);

constexpr int kMaxDaysAgo = 255;
constexpr int kDeleteCustom = 1;
constexpr int kNeedsReboot = -100;

const char *const kRebootDays[] = {
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Never"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Everyday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Sunday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Monday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Tuesday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Wednesday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Thursday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Friday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Saturday"),
};

// The board identifier (a part of the device's hardware identity) whose
// firmware of that build takes no local upgrade: a global setting, read on
// each fill, with an identifier of ours by default.
QString noLocalUpgradeBoard()
{
    const CIniFile ini(CMainIni::globalFilePath());
    return ini.value(QStringLiteral("Device/NoLocalUpgradeBoard"), QStringLiteral("HX3520D-V1"));
}

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *widget : widgets)
        widget->setVisible(shown);
}

} // namespace

COtherToolFunctionConfig::COtherToolFunctionConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_transferRecord(kExportRecordSize, '\0')
    , m_onlineVersion(kOnlineVersionSize, '\0')
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_COtherToolFunctionConfig"));
    resize(895, 607);
    createWidgets();
    createLayout();
    connectSignals();
    toolButtonApply->hide();
    toolButtonImportLog->hide();
    toolButtonExportLog->hide();
}

// The skin styles these buttons by this one object name; its padding may
// need more than the form's size for a text, which then grows the button.
QToolButton *COtherToolFunctionConfig::newButton(const QString &text, const QSize &size)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setMinimumSize(size);
    button->setObjectName(QStringLiteral("NormalControlButton"));
    return button;
}

void COtherToolFunctionConfig::createWidgets()
{
    const QSize small(75, 25), wide(100, 25);
    groupBoxUpgrade = new QGroupBox(tr("Upgrade"), this);
    labelLocalUpgrade = namedChild<QLabel>("labelLocalUpgrade", tr("Local Upgrade:"));
    labelFileName = namedChild<QLabel>("labelFileName", tr("FileName"));
    lineEditFilePath = namedChild<QLineEdit>("lineEditFilePath", QString());
    lineEditFilePath->setFixedSize(330, 25);
    toolButtonBrowse = newButton(tr("Browse"), small);
    toolButtonLocalUpgrade = newButton(tr("Upgrade"), small);
    labelUpgradeOnlineUpgrade = namedChild<QLabel>("labelUpgradeOnlineUpgrade", tr("Online Upgrade:"));
    labelOnlineUpgradeVersion = namedChild<QLabel>("labelOnlineUpgradeVersion", QString());
    toolButtonOnlineUpgrade = newButton(tr("Upgrade"), small);

    groupBoxAutoMaintenance = new QGroupBox(tr("Auto Maintenance"), this);
    comboBoxAutoReboot = new QComboBox(this);
    for (const char *day : kRebootDays)
        comboBoxAutoReboot->addItem(tr(day));
    labelAt = namedChild<QLabel>("labelAt", tr("At"));
    comboBoxAtTime = new QComboBox(this);
    for (int hour = 0; hour < 24; ++hour)
        comboBoxAtTime->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    comboBoxAutoDelete = new QComboBox(this);
    comboBoxAutoDelete->addItems({tr("DeleteNever"), tr("DeleteCustom")});
    lineEditDaysAgo = namedChild<QLineEdit>("lineEditDaysAgo", QString());
    lineEditDaysAgo->setFixedSize(50, 25);
    lineEditDaysAgo->setValidator(new QIntValidator(0, kMaxDaysAgo, lineEditDaysAgo));
    labelDaysAgo = namedChild<QLabel>("labelDaysAgo", tr("DaysAgo"));
    labelOnlineUpgrade = namedChild<QLabel>("labelOnlineUpgrade", tr("OnLineUpgrade"));
    checkBoxAutoUpgrade = namedChild<QCheckBox>("checkBoxAutoUpgrade", tr("AutoUpgrade"));

    groupBoxImportAndExport = new QGroupBox(tr("Import and Export"), this);
    toolButtonImportConfig = newButton(tr("ImportConfig"), wide);
    toolButtonExportConfig = newButton(tr("ExportConfig"), wide);
    toolButtonImportLog = newButton(tr("ImportLog"), wide);
    toolButtonExportLog = newButton(tr("ExportLog"), wide);

    groupBoxUpgrade->setObjectName(QStringLiteral("ButtonPanelGroup"));
    groupBoxAutoMaintenance->setObjectName(QStringLiteral("ButtonPanelGroup"));
    groupBoxImportAndExport->setObjectName(QStringLiteral("ButtonPanelGroup"));
}

void COtherToolFunctionConfig::createLayout()
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(30, 40, 30, 30);
    outer->setSpacing(6);
    const auto innerGrid = [](QGroupBox *group) {
        group->setMinimumWidth(800);
        auto *grid = new QGridLayout(group);
        grid->setSpacing(15);
        return grid;
    };
    QGridLayout *upgrade = innerGrid(groupBoxUpgrade);
    const QList<QWidget *> localRow{labelLocalUpgrade, labelFileName, lineEditFilePath, toolButtonBrowse,
                                    toolButtonLocalUpgrade};
    for (int column = 0; column < localRow.size(); ++column)
        upgrade->addWidget(localRow.at(column), 0, column);
    upgrade->addWidget(labelUpgradeOnlineUpgrade, 1, 0);
    upgrade->addWidget(labelOnlineUpgradeVersion, 1, 1, 1, 2);
    upgrade->addWidget(toolButtonOnlineUpgrade, 1, 4);
    upgrade->setColumnStretch(5, 1);

    QGridLayout *maintenance = innerGrid(groupBoxAutoMaintenance);
    maintenance->addWidget(namedChild<QLabel>("labelAutoReboot", tr("AutoReboot")), 0, 0);
    maintenance->addWidget(comboBoxAutoReboot, 0, 1);
    maintenance->addWidget(labelAt, 0, 2);
    maintenance->addWidget(comboBoxAtTime, 0, 3);
    maintenance->addWidget(namedChild<QLabel>("labelAutoDelete", tr("AutoDelete")), 1, 0);
    maintenance->addWidget(comboBoxAutoDelete, 1, 1);
    maintenance->addWidget(lineEditDaysAgo, 1, 2);
    maintenance->addWidget(labelDaysAgo, 1, 3);
    maintenance->addWidget(labelOnlineUpgrade, 2, 0);
    maintenance->addWidget(checkBoxAutoUpgrade, 2, 1);
    maintenance->setColumnStretch(4, 1);

    QGridLayout *transfer = innerGrid(groupBoxImportAndExport);
    transfer->addWidget(toolButtonImportConfig, 0, 0);
    transfer->addWidget(toolButtonExportConfig, 0, 1);
    transfer->addWidget(toolButtonImportLog, 1, 0);
    transfer->addWidget(toolButtonExportLog, 1, 1);
    transfer->setColumnStretch(2, 1);

    outer->addWidget(groupBoxUpgrade, 0, 0);
    outer->addWidget(groupBoxAutoMaintenance, 1, 0);
    outer->addWidget(groupBoxImportAndExport, 2, 0);
    outer->setRowStretch(3, 1);
    outer->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 4, 0);
}

void COtherToolFunctionConfig::connectSignals()
{
    connect(comboBoxAutoReboot, &QComboBox::currentIndexChanged, this,
            &COtherToolFunctionConfig::onAutoRebootDayChanged);
    connect(comboBoxAutoDelete, &QComboBox::currentIndexChanged, this, &COtherToolFunctionConfig::onAutoDeleteChanged);
    connect(lineEditDaysAgo, &QLineEdit::textChanged, this, &COtherToolFunctionConfig::onDaysAgoChanged);
    connect(toolButtonBrowse, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnLocalUpgradeBrowse);
    connect(toolButtonLocalUpgrade, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnLocalUpgradeUpgrade);
    connect(toolButtonOnlineUpgrade, &QToolButton::clicked, this,
            &COtherToolFunctionConfig::onBtnOnlineUpgradeUpgrade);
    connect(toolButtonImportConfig, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnImportConfig);
    connect(toolButtonExportConfig, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnExportConfig);
}

// ---------------------------------------------------------------------------
// Record to controls and back

void COtherToolFunctionConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    // The export's read is answered like a page's; only its failure is ours.
    if (cmd == kExportCommand && !ok && m_exportPending && sentByBoundDevice(device, channel)) {
        m_exportPending = false;
        FancyMessageBox::showMessage(tr("Export Config Failed!"));
        return;
    }
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    lineEditFilePath->clear();
    showUpgradeRows();
    showMaintenance();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// Every fill decides every row again: a device bound later gets the rows
// that an earlier device's record hid.
void COtherToolFunctionConfig::showUpgradeRows()
{
    const bool local = localUpgradeOffered();
    setShown({labelLocalUpgrade, labelFileName, lineEditFilePath, toolButtonBrowse, toolButtonLocalUpgrade}, local);
    const bool online = showOnlineUpgradeRow();
    groupBoxUpgrade->setVisible(local || online);
}

bool COtherToolFunctionConfig::localUpgradeOffered() const
{
    const QString board = noLocalUpgradeBoard();
    const bool specialBoard = !board.isEmpty() && textAt(kHardware, kHardwareWidth).contains(board);
    const QDate built(int32At(kFirmwareYear), int32At(kFirmwareMonth), int32At(kFirmwareDay));
    return !(specialBoard && built == kNoLocalUpgradeBuild);
}

// The online row: failed check, nothing newer, or the newer version's name
// from its "V" on (the whole name where it has no "_V").
bool COtherToolFunctionConfig::showOnlineUpgradeRow()
{
    const bool offered = byteAt(kOnlineOffered) != 0;
    setShown({labelUpgradeOnlineUpgrade, labelOnlineUpgradeVersion}, offered);
    toolButtonOnlineUpgrade->setVisible(false);
    if (!offered)
        return false;
    const QByteArray onlineDate = RecordField::textAt(m_record, kRecordSize, kOnlineDate, kOnlineDateWidth).toUtf8();
    if (int32At(kOnlineChecked) <= 0) {
        labelOnlineUpgradeVersion->setText(tr("Online Failed"));
    } else if (int32At(kOnlineListed) <= 0 || onlineDate <= firmwareDate().toLatin1()) {
        labelOnlineUpgradeVersion->setText(tr("Online Version New"));
    } else {
        const QString name = textAt(kOnlineName, kOnlineNameWidth);
        const int at = name.indexOf(QStringLiteral("_V"));
        labelOnlineUpgradeVersion->setText(at < 0 ? name : name.mid(at + 1));
        toolButtonOnlineUpgrade->setVisible(true);
    }
    return true;
}

QString COtherToolFunctionConfig::firmwareDate() const
{
    return QString::asprintf("%04d-%02d-%02d", int32At(kFirmwareYear), int32At(kFirmwareMonth),
                             int32At(kFirmwareDay));
}

void COtherToolFunctionConfig::showMaintenance()
{
    // From no selection, so that each selection below reports its change.
    for (QComboBox *combo : {comboBoxAutoReboot, comboBoxAtTime, comboBoxAutoDelete})
        combo->setCurrentIndex(-1);
    comboBoxAutoReboot->setCurrentIndex(int32At(kRebootDay));
    comboBoxAtTime->setCurrentIndex(int32At(kRebootHour));
    const int days = int32At(kDeleteDays);
    comboBoxAutoDelete->setCurrentIndex(days > 0 ? kDeleteCustom : 0);
    lineEditDaysAgo->setText(days > 0 ? QString::number(days) : QStringLiteral("1"));
    const bool autoUpgrade = flagAt(kAutoUpgradeFlag) && flagAt(kAutoUpgradeOffered);
    setShown({labelOnlineUpgrade, checkBoxAutoUpgrade}, autoUpgrade);
    if (autoUpgrade)
        checkBoxAutoUpgrade->setChecked(flagAt(kAutoUpgradeOn));
}

void COtherToolFunctionConfig::onSaveConfig()
{
    // A value outside a list leaves its combo without selection and goes back as the device sent it.
    if (comboBoxAutoReboot->currentIndex() >= 0)
        setInt32At(kRebootDay, comboBoxAutoReboot->currentIndex());
    if (comboBoxAtTime->currentIndex() >= 0)
        setInt32At(kRebootHour, comboBoxAtTime->currentIndex());
    const bool custom = comboBoxAutoDelete->currentIndex() == kDeleteCustom;
    setInt32At(kDeleteDays, custom ? lineEditDaysAgo->text().toInt() : 0);
    if (!checkBoxAutoUpgrade->isHidden())
        setFlagAt(kAutoUpgradeOn, checkBoxAutoUpgrade->isChecked());
    CConfigPageBase::onSaveConfig();
}

void COtherToolFunctionConfig::onAutoRebootDayChanged(int index)
{
    if (index >= 0)
        setShown({labelAt, comboBoxAtTime}, index > 0);
}

void COtherToolFunctionConfig::onAutoDeleteChanged(int index)
{
    if (index >= 0)
        setShown({lineEditDaysAgo, labelDaysAgo}, index > 0);
}

void COtherToolFunctionConfig::onDaysAgoChanged(const QString &text)
{
    const int days = text.toInt();
    if (days > kMaxDaysAgo)
        lineEditDaysAgo->setText(QString::number(kMaxDaysAgo));
    else if (days <= 0)
        lineEditDaysAgo->setText(QStringLiteral("1"));
}

// ---------------------------------------------------------------------------
// Firmware upgrade

void COtherToolFunctionConfig::onBtnLocalUpgradeBrowse()
{
    const QString path = CFileChooser::openFile(this, tr("Upgrade File"), QStringLiteral("/"),
                                                QStringLiteral("*zip *.bin"));
    if (path.isEmpty())
        return;
    if (path.size() > kMaxUpgradePathLength) {
        FancyMessageBox::showMessage(tr("The upgrade filepath is too long!"));
        return;
    }
    lineEditFilePath->setText(path);
}

// The path's length is its byte count: a path with non-ASCII characters is
// longer in bytes than in characters.
void COtherToolFunctionConfig::onBtnLocalUpgradeUpgrade()
{
    const QString path = lineEditFilePath->text();
    if (path.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select a upgrade file!"));
        return;
    }
    const QByteArray local = path.toLocal8Bit();
    emit startUpgrade(local, int(local.size()), kUpgradeFromFile);
    emit returnToMainPanel();
}

void COtherToolFunctionConfig::onBtnOnlineUpgradeUpgrade()
{
    m_onlineVersion = QByteArray(m_record + kOnlineVersionOffset, kOnlineVersionSize);
    emit startUpgrade(m_onlineVersion, kOnlineVersionSize, kUpgradeOnline);
    emit returnToMainPanel();
}

// ---------------------------------------------------------------------------
// Configuration export and import

bool COtherToolFunctionConfig::sentByBoundDevice(long device, int channel) const
{
    return device == g_configDeviceContext.deviceId && channel == g_configDeviceContext.channel;
}

void COtherToolFunctionConfig::onBtnExportConfig()
{
    const QString folder = CFileChooser::existingFolder(this, tr("Export Config File"), QStringLiteral("/"));
    if (folder.isEmpty())
        return;
    m_exportFolder = folder;
    m_transferRecord.fill('\0');
    m_exportPending = true;
    CDeviceConfigTransport::instance()->getDeviceConfig(g_configDeviceContext.deviceId, g_configDeviceContext.channel,
                                                        kExportCommand, m_transferRecord.data(),
                                                        kExportRecordSize, -1);
}

void COtherToolFunctionConfig::onUpdateExportDeviceConfig(long device, int channel, int cmd, const QByteArray &data,
                                                          int length)
{
    if (length <= 0 || cmd != kExportCommand || !sentByBoundDevice(device, channel) || !m_exportPending)
        return;
    m_exportPending = false;
    QByteArray bytes;
    const QString name = exportFileName(RecordField::textAt(data.constData(), int(data.size()), kExportName,
                                                            kExportNameWidth),
                                        Clock::instance().now());
    if (!exportedData(data, &bytes) || writeConfigFile(m_exportFolder, name, bytes).isEmpty()) {
        FancyMessageBox::showMessage(tr("Export Config Failed!"));
        return;
    }
    FancyMessageBox::showMessage(tr("Export Config Success!"));
}

QString COtherToolFunctionConfig::exportFileName(const QString &deviceName, const QDateTime &localTime)
{
    // The name is the device's text: it must stay one component inside the folder.
    const QString safeName = deviceName.isEmpty() ? QString() : SafeFileName::make(deviceName);
    return QStringLiteral("Cfg_") + safeName + QLatin1Char('_') + localTime.toString(QStringLiteral("yyyyMMddhhmm"))
        + QStringLiteral("_.cfg");
}

bool COtherToolFunctionConfig::exportedData(const QByteArray &answer, QByteArray *data)
{
    const qint32 declared = RecordField::int32At(answer, kExportLength);
    if (declared < 0)
        return false;
    const qsizetype available = std::max<qsizetype>(answer.size() - kExportDataOffset, 0);
    const qsizetype count = std::min<qsizetype>({qsizetype(declared), qsizetype(kExportDataSize), available});
    *data = answer.mid(kExportDataOffset, count);
    return true;
}

QString COtherToolFunctionConfig::writeConfigFile(const QString &folder, const QString &name, const QByteArray &data)
{
    const QString stem = name.chopped(4); // ".cfg"
    QString path = folder + QLatin1Char('/') + name;
    for (int n = 1; n < 1000; ++n) {
        QFile file(path);
        // A file of the same name stays as it is.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool whole = file.write(data) == data.size() && file.flush();
            file.close();
            if (whole)
                return path;
            file.remove();
            return QString();
        }
        if (!QFile::exists(path))
            return QString();
        path = folder + QLatin1Char('/') + stem + QString::number(n) + QStringLiteral(".cfg");
    }
    return QString();
}

void COtherToolFunctionConfig::onBtnImportConfig()
{
    const QString path = CFileChooser::openFile(this, tr("Import Config File"), QStringLiteral("/"), tr("Cfg (*.cfg)"));
    if (path.isEmpty())
        return;
    QByteArray data;
    // An unreadable file would send an empty configuration to the device.
    if (!readConfigFile(path, &data, kExportDataSize)) {
        FancyMessageBox::showMessage(tr("Import Config Failed!"));
        return;
    }
    m_transferRecord.fill('\0');
    RecordField::setInt32At(m_transferRecord, kExportLength, qint32(data.size()));
    m_transferRecord.replace(kExportDataOffset, data.size(), data);
    CDeviceConfigTransport::instance()->setDeviceConfig(g_configDeviceContext.deviceId, g_configDeviceContext.channel,
                                                        kExportCommand, m_transferRecord.constData(),
                                                        kExportRecordSize);
}

bool COtherToolFunctionConfig::readConfigFile(const QString &path, QByteArray *data, int maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *data = file.read(maxBytes);
    return file.error() == QFileDevice::NoError;
}

void COtherToolFunctionConfig::onUpdateDeviceImportConfigResult(long device, int, int, int result)
{
    if (result <= 0 && result != kNeedsReboot) {
        FancyMessageBox::showMessage(tr("Import Config Failed!"));
        return;
    }
    FancyMessageBox::showMessage(tr("Import Config Success!"));
    if (result != kNeedsReboot)
        return;
    // The imported configuration takes effect after a reboot, which the
    // operator asked for by importing.
    CDeviceConfigTransport::instance()->rebootDevice(device);
    emit returnToMainPanel();
}
