#include "CSystemVersion.h"

#include "CDeviceConfigTransport.h"
#include "GuiLogging.h"
#include "SkinColor.h"
#include "ConfigDeviceContext.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

// SYSTEM_VIRSION_INFO.
constexpr int kVersion = 0, kVersionWidth = 64;
constexpr int kChannelsFirst = 64, kChannelsSecond = 68, kExtraChannels = 72, kAlarmIn = 76, kAlarmOut = 80;
constexpr int kRunTime = 84;
constexpr int kCloudIdValid = 88;
constexpr int kBuildYear = 92, kBuildMonth = 96, kBuildDay = 100, kBuildHour = 108, kBuildMinute = 112,
              kBuildSecond = 116;
constexpr int kNatState = 124;
constexpr int kNatDetail = 128, kNatDetailWidth = 256;
constexpr int kCloudId = 384, kCloudIdWidth = 128;
constexpr int kCloudIdNeeded = 512, kCloudIdNeededWidth = 128;
constexpr int kHardwarePresent = 640;
constexpr int kHardware = 644, kHardwareWidth = 32;
constexpr int kSecondVersion = 676;
constexpr int kUuidPresent = 680;
constexpr int kUuid = 756, kUuidWidth = 320;

constexpr int kMinutesPerCount = 60;

const char *const kNatStates[] = {QT_TRANSLATE_NOOP("CSystemVersion", "Disabled"),
                                  QT_TRANSLATE_NOOP("CSystemVersion", "Detecting DNS"),
                                  QT_TRANSLATE_NOOP("CSystemVersion", "Connecting"),
                                  QT_TRANSLATE_NOOP("CSystemVersion", "Connected")};

} // namespace

CSystemVersion::CSystemVersion(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CSystemVersion"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    resize(895, 705);
    createForm();
    toolButtonOK->setObjectName(QStringLiteral("CommonToolButton"));
    connect(toolButtonOK, &QToolButton::clicked, this, &CConfigPageBase::returnToMainPanel);
    excludeFromControlsEnabled(toolButtonOK);
    showLayout(0);
}

QLabel *CSystemVersion::addRow(int row, const char *captionName, const QString &caption, const char *valueName)
{
    auto *grid = findChild<QGridLayout *>(QStringLiteral("informationGrid"));
    QLabel *captionLabel = namedChild<QLabel>(captionName, caption);
    captionLabel->setMinimumSize(std::max(120, captionLabel->sizeHint().width()), 40);
    auto *value = namedChild<QLabel>(valueName, QString());
    value->setMinimumSize(200, 25);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

void CSystemVersion::createForm()
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(40, 40, 20, 20);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("informationGrid"));
    outer->addLayout(grid, 0, 0);
    labelFirmwareVersion_2 = addRow(0, "labelFirmwareVersion", tr("Firmware Version"), "labelFirmwareVersion_2");
    labelVersionInfo = addRow(1, "label", tr("Version"), "labelVersionInfo");
    label = findChild<QLabel *>(QStringLiteral("label"));
    m_update = new QToolButton(this);
    m_update->setObjectName(QStringLiteral("BtnUpdate"));
    m_update->setFixedSize(25, 25);
    m_update->setIcon(QIcon(getSkinPath() + QStringLiteral("/buttons/update.png")));
    m_update->setIconSize(QSize(25, 25));
    m_progress = namedChild<QLabel>("labelMVProgress", QStringLiteral("100%"));
    grid->addWidget(m_update, 1, 2);
    grid->addWidget(m_progress, 1, 3);
    m_update->hide();
    m_progress->hide();
    labelDeviceName_2 = addRow(2, "labelDeviceName", tr("Device Name"), "labelDeviceName_2");
    labelModel_2 = addRow(3, "labelModel", tr("Model"), "labelModel_2");
    labelUUID_2 = addRow(4, "labelUUID", tr("UUID"), "labelUUID_2");
    labelTUTKVersion_2 = addRow(5, "labelTUTKVersion", tr("Version"), "labelTUTKVersion_2");
    labelCloudID = addRow(6, "label_4", tr("Cloud ID"), "labelCloudID");
    labelBuilTimeInfo = addRow(7, "label_2", tr("Build Time"), "labelBuilTimeInfo");
    labelRunStatusInfo = addRow(8, "label_3", tr("Run Status"), "labelRunStatusInfo");
    labelRecordChansInfo = addRow(9, "label_6", tr("Record Channels"), "labelRecordChansInfo");
    labelExChansInfo = addRow(10, "label_7", tr("Expansion Channels"), "labelExChansInfo");
    labelAlarmInChannels = addRow(11, "label_8", tr("Alarm In Channels"), "labelAlarmInChannels");
    labelAlarmOutChannels = addRow(12, "label_9", tr("Alarm Out Channels"), "labelAlarmOutChannels");
    labelExtraChannel = addRow(13, "label_10", tr("Extra Channels"), "labelExtraChannel");
    labelNatStatus = addRow(14, "label_5", tr("Nat Status"), "labelNatStatus");
    findChild<QLabel *>(QStringLiteral("label_7"))->hide();
    labelExChansInfo->hide();
    const auto pairOf = [this](const char *caption, QLabel *value) {
        return QList<QWidget *>{findChild<QLabel *>(QLatin1String(caption)), value};
    };
    labelSnQRCode = namedChild<QLabel>("labelSnQRCode", QString());
    labelSnQRCode->setFixedSize(kCodeLabelSide, kCodeLabelSide);
    m_uuidRows = pairOf("labelFirmwareVersion", labelFirmwareVersion_2) + pairOf("labelDeviceName", labelDeviceName_2)
        + pairOf("labelModel", labelModel_2) + pairOf("labelUUID", labelUUID_2)
        + pairOf("labelTUTKVersion", labelTUTKVersion_2);
    m_otherRows = pairOf("label_4", labelCloudID) + pairOf("label_2", labelBuilTimeInfo)
        + pairOf("label_3", labelRunStatusInfo) + pairOf("label_6", labelRecordChansInfo)
        + pairOf("label_8", labelAlarmInChannels) + pairOf("label_9", labelAlarmOutChannels);
    auto *code = new QVBoxLayout;
    code->addStretch(1);
    code->addWidget(labelSnQRCode);
    code->addStretch(1);
    outer->addLayout(code, 0, 1);
    outer->setColumnStretch(2, 1);
    // The app download codes of the original form: never shown or filled.
    auto *codeFrame = new QFrame(this);
    codeFrame->setObjectName(QStringLiteral("codeFrame"));
    codeFrame->setMinimumWidth(160);
    codeFrame->setFrameShape(QFrame::StyledPanel);
    auto *appCodes = new QVBoxLayout(codeFrame);
    const auto addAppCode = [&](const char *captionName, const QString &caption, const char *pictureName) {
        appCodes->addWidget(namedChild<QLabel>(captionName, caption));
        auto *picture = namedChild<QLabel>(pictureName, QString());
        picture->setFixedSize(kAppCodeSide, kAppCodeSide);
        appCodes->addWidget(picture);
    };
    addAppCode("labeliPhoneAPPQRCodeText", tr("iPhone APP"), "labeliPhoneAPPQRCode");
    addAppCode("labelAndroidAPPQRCodeText", tr("Andriod APP"), "labelAndroidAPPQRCode");
    addAppCode("labelSnQRCodeText", tr("Cloud ID"), "labelCloudQRCode");
    codeFrame->hide();
    toolButtonOK = new QToolButton(this);
    toolButtonOK->setText(tr("OK"));
    toolButtonOK->setMinimumSize(80, 35);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(toolButtonOK);
    outer->setRowStretch(1, 1);
    outer->addLayout(buttons, 2, 0, 1, 3);
}

void CSystemVersion::showLayout(int loginKind)
{
    const bool uuid = loginKind == kUuidLoginKind;
    for (QWidget *widget : m_uuidRows)
        widget->setVisible(uuid);
    labelSnQRCode->setVisible(uuid);
    for (QWidget *widget : m_otherRows)
        widget->setVisible(!uuid);
    label->setText(uuid ? tr("Hardware Version") : tr("Version"));
}

void CSystemVersion::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    Tavrin_DeviceInfo record;
    CDeviceConfigTransport::instance()->getDeviceInfo(device, &record);
    showLayout(record.LoginType);
    qCDebug(lcDevConfig) << "Update System Version";
    labelVersionInfo->setText(textAt(kVersion, kVersionWidth));
    if (record.LoginType == kUuidLoginKind)
        showUuidLogin(record);
    else
        showOtherLogin();
    labelNatStatus->setText(QStringLiteral("%1/%2").arg(textAt(kNatDetail, kNatDetailWidth), natState()));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

QString CSystemVersion::buildTime(const QString &format) const
{
    const QDateTime built(QDate(int32At(kBuildYear), int32At(kBuildMonth), int32At(kBuildDay)),
                          QTime(int32At(kBuildHour), int32At(kBuildMinute), int32At(kBuildSecond)));
    return built.toString(format);
}

QString CSystemVersion::natState() const
{
    const int state = int32At(kNatState);
    return state >= 0 && state < int(std::size(kNatStates)) ? tr(kNatStates[state]) : QString();
}

QString CSystemVersion::secondVersion(quint32 value)
{
    QStringList parts;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // The hexadecimal digits read as decimal: a digit a to f gives 0.
        bool isNumber = false;
        const int part = QString::number((value >> shift) & 0xff, 16).toInt(&isNumber, 10);
        parts << QString::number(isNumber ? part : 0);
    }
    return "V" + parts.join(QLatin1Char('.'));
}

void CSystemVersion::showUuidLogin(const Tavrin_DeviceInfo &device)
{
    if (int32At(kHardwarePresent) > 0) {
        const QString hardware = textAt(kHardware, kHardwareWidth);
        labelBuilTimeInfo->setText(buildTime(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        labelFirmwareVersion_2->setText(QStringLiteral("%1_%2").arg(hardware, buildTime(QStringLiteral("yyyyMMdd"))));
        const QString model = QStringLiteral("%1B-%2").arg(hardware).arg(device.AnalogChannels + device.DigitalChannels);
        labelDeviceName_2->setText(model);
        labelModel_2->setText(model);
        labelTUTKVersion_2->setText(secondVersion(quint32(int32At(kSecondVersion))));
    } else {
        for (QLabel *value : {labelBuilTimeInfo, labelFirmwareVersion_2, labelDeviceName_2, labelModel_2})
            value->clear();
    }
    if (int32At(kUuidPresent) > 0) {
        const QString uuid = textAt(kUuid, kUuidWidth);
        labelUUID_2->setText(uuid);
        showQrCode(uuid);
    } else {
        labelUUID_2->clear();
        labelSnQRCode->hide();
    }
}

// A UUID whose code cannot be drawn in the picture buffer hides the label.
void CSystemVersion::showQrCode(const QString &uuid)
{
    if (!renderQrCode(uuid.toLocal8Bit().constData()) || m_qr.picture().isNull()) {
        labelSnQRCode->hide();
        return;
    }
    labelSnQRCode->setFixedSize(kCodeLabelSide, kCodeLabelSide);
    labelSnQRCode->setPixmap(QPixmap::fromImage(
        m_qr.picture().scaled(kCodeLabelSide, kCodeLabelSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    labelSnQRCode->show();
}

bool CSystemVersion::renderQrCode(const char *text)
{
    return text && m_qr.render(QByteArray(text));
}

void CSystemVersion::showOtherLogin()
{
    labelBuilTimeInfo->setText(buildTime(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    labelRunStatusInfo->setText(QStringLiteral("%1").arg(int32At(kRunTime) / kMinutesPerCount));
    labelRecordChansInfo->setText(QStringLiteral("%1").arg(int32At(kChannelsFirst) + int32At(kChannelsSecond)));
    labelExChansInfo->setText(QStringLiteral("0"));
    labelAlarmInChannels->setText(QString::number(int32At(kAlarmIn)));
    labelAlarmOutChannels->setText(QString::number(int32At(kAlarmOut)));
    labelExtraChannel->setText(QString::number(int32At(kExtraChannels)));
    const bool ownCloudId = !textAt(kCloudIdNeeded, kCloudIdNeededWidth).isEmpty() && byteAt(kCloudIdValid) != 0;
    labelCloudID->setText(ownCloudId ? textAt(kCloudId, kCloudIdWidth)
                                     : QString::fromLatin1(g_configDeviceContext.serialNumber,
                                                           int(qstrnlen(g_configDeviceContext.serialNumber,
                                                                        sizeof g_configDeviceContext.serialNumber))));
}
