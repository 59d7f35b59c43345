#include "CNetDDNSConfig.h"

#include "CDeviceConfigTransport.h"
#include "CMainIni.h"
#include "DdnsRegistration.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {

// NET_DDNS_CONFIG_INFO: the name count, five provider names, five entries
// and the service's status answer.
constexpr int kNameCount = 0;
constexpr int kNames = 4;
constexpr int kTextWidth = 64;
// Within an entry: the switch, the domain, the user name and the password.
constexpr int kEntryEnabled = 0;
constexpr int kEntryDomain = 66;
constexpr int kEntryUserName = 204;
constexpr int kEntryPassword = 268;
// The Brovane service's entry: devices that offer the service keep it first.
constexpr int kServiceEntry = 0;

constexpr int kMinDomainBytes = 3;
constexpr int kMaxDomainBytes = 16;
constexpr int kConnectingResult = -3;
constexpr int kStatusRequestFlag = -1;

constexpr int kFieldWidth = 200;
constexpr int kFieldHeight = 25;
constexpr int kCaptionWidth = 100;
constexpr int kButtonWidth = 90;

struct Answer
{
    int result;
    const char *message;
};

const Answer kAnswers[] = {
    {DdnsRegistration::kRemoved, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully removed(601)")},
    {DdnsRegistration::kNoRecord, QT_TRANSLATE_NOOP("CNetDDNSConfig", "No record found(701)")},
    {DdnsRegistration::kFloodBlocked, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Flood Detected 30 second block(803)")},
    {DdnsRegistration::kInvalidDomain,
     QT_TRANSLATE_NOOP("CNetDDNSConfig", "Please enter a valid domain name (901)")},
    {DdnsRegistration::kCreationFailed,
     QT_TRANSLATE_NOOP("CNetDDNSConfig",
                       "Domain name creation failed, please try again later or contact support (902)")},
    {DdnsRegistration::kDeviceNotAllowed,
     QT_TRANSLATE_NOOP("CNetDDNSConfig", "This device is not allowed to work with Brovane DDNS – Free (903)")},
    {DdnsRegistration::kCreationFailed904,
     QT_TRANSLATE_NOOP("CNetDDNSConfig",
                       "Domain name creation failed, please try again later or contact support (904)")},
    {DdnsRegistration::kCreationFailed905,
     QT_TRANSLATE_NOOP("CNetDDNSConfig",
                       "Domain name creation failed, please try again later or contact support (905)")},
    {DdnsRegistration::kCreationFailed906,
     QT_TRANSLATE_NOOP("CNetDDNSConfig",
                       "Domain name creation failed, please try again later or contact support (906)")},
    {DdnsRegistration::kDomainInUse,
     QT_TRANSLATE_NOOP("CNetDDNSConfig",
                       "The Domain name is already in use, please choose a different Domain name (907)")},
    {DdnsRegistration::kUpdated, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully updated (908)")},
    {DdnsRegistration::kReplaced, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name replaced successfully (909)")},
    {DdnsRegistration::kCreated, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully created (910)")},
    {DdnsRegistration::kCreationFailed911,
     QT_TRANSLATE_NOOP("CNetDDNSConfig",
                       "Domain name creation failed, please try again later or contact support (911)")},
    {DdnsRegistration::kServerDown,
     QT_TRANSLATE_NOOP("CNetDDNSConfig",
                       "Server is temporarily down, please try again later or contact support (912)")},
};

const char *const kNotes = QT_TRANSLATE_NOOP(
    "CNetDDNSConfig",
    "Notes:\n1. To add the domain name\n   - Check Enable\n   - Input the domain name and press Apply button at "
    "first,then \n     press OK button\n2. To remove the domain name \n   - Uncheck the Enable and press Apply "
    "button at first,then press \n     OK button\n3. Domain name field accepts only alpha numeric "
    "characters(a-z,0-9)\n   are valid");

} // namespace

CNetDDNSConfig::CNetDDNSConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetDDNSConfig"));
    resize(893, 600);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connectSignals();
    toolButtonApply->setObjectName(QStringLiteral("NormalControlButton"));
}

void CNetDDNSConfig::createWidgets()
{
    const auto field = [this](const char *name) {
        auto *made = namedChild<QLineEdit>(name, QString());
        made->setMinimumSize(kFieldWidth, kFieldHeight);
        made->setContextMenuPolicy(Qt::NoContextMenu);
        return made;
    };
    const auto caption = [this](const char *name, const QString &text) {
        auto *made = namedChild<QLabel>(name, text);
        made->setMinimumWidth(kCaptionWidth);
        return made;
    };
    label_2 = caption("label_2", tr("DDNS Type"));
    comboBoxDDNSType = new QComboBox(this);
    comboBoxDDNSType->setObjectName(QStringLiteral("comboBoxDDNSType"));
    comboBoxDDNSType->setMinimumSize(kFieldWidth, kFieldHeight);
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    label_3 = caption("label_3", tr("Domain"));
    lineEditDomain = field("lineEditDomain");
    labelDomainText = namedChild<QLabel>("labelDomainText", CMainIni::getBrovaneDdnsSuffix());
    labelDomainText->setTextFormat(Qt::PlainText);
    toolButtonApply = new QToolButton(this);
    toolButtonApply->setText(tr("APPly"));
    toolButtonApply->setMinimumSize(kButtonWidth, kFieldHeight);
    label_4 = caption("label_4", tr("UserName"));
    lineEditUserName = field("lineEditUserName");
    label_5 = caption("label_5", tr("Password"));
    lineEditPassword = field("lineEditPassword");
    lineEditPassword->setEchoMode(QLineEdit::Password);
    labelMac = caption("labelMac", tr("Mac"));
    labelMacText = namedChild<QLabel>("labelMacText", QStringLiteral("00-00-00-00-00-00"));
    labelMacText->setMinimumSize(kFieldWidth, kFieldHeight);
    labelDDNSStatus = caption("labelDDNSStatus", tr("DDNS Status"));
    labelDDNSStatusText = namedChild<QLabel>("labelDDNSStatusText", tr("Status"));
    labelDDNSStatusText->setMinimumHeight(kFieldHeight);
    labelDDNSStatusText->setTextFormat(Qt::PlainText); // the device's text, never markup
    labelDDNSNotes = namedChild<QLabel>("labelDDNSNotes", tr(kNotes));
    labelDDNSNotes->setWordWrap(false);
}

void CNetDDNSConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(label_2, 0, 0);
    grid->addWidget(comboBoxDDNSType, 0, 1);
    grid->addWidget(checkBoxEnable, 0, 2);
    grid->addWidget(label_3, 1, 0);
    grid->addWidget(lineEditDomain, 1, 1);
    grid->addWidget(labelDomainText, 1, 2);
    grid->addWidget(toolButtonApply, 1, 3);
    grid->addWidget(label_4, 2, 0);
    grid->addWidget(lineEditUserName, 2, 1);
    grid->addWidget(label_5, 3, 0);
    grid->addWidget(lineEditPassword, 3, 1);
    grid->addWidget(labelMac, 4, 0);
    grid->addWidget(labelMacText, 4, 1);
    grid->addWidget(labelDDNSStatus, 5, 0);
    grid->addWidget(labelDDNSStatusText, 5, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 5, 4);
    grid->addWidget(labelDDNSNotes, 6, 0, 1, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 1);
}

void CNetDDNSConfig::connectSignals()
{
    connect(comboBoxDDNSType, &QComboBox::currentIndexChanged, this, &CNetDDNSConfig::onSelectDDNS);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetDDNSConfig::onCheckEnabledChanged);
    connect(toolButtonApply, &QToolButton::clicked, this, &CNetDDNSConfig::onBtnApply);
}

QList<QWidget *> CNetDDNSConfig::serviceWidgets() const
{
    return {labelDomainText, labelMac, labelMacText, labelDDNSStatus, labelDDNSStatusText, labelDDNSNotes,
            toolButtonApply};
}

// The page's own record was filled by the read; the data is not read.
void CNetDDNSConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    m_device = device;
    m_channel = channel;
    qCDebug(lcDevConfig) << "Update DDNS Config";
    setControlsEnabled(ok != 0);
    fillProviders();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// Empty names are skipped; an item keeps the number of its entry. The
// service's widgets show again for a device that names no provider: the
// page serves every device bound later.
void CNetDDNSConfig::fillProviders()
{
    {
        const QSignalBlocker quiet(comboBoxDDNSType);
        comboBoxDDNSType->clear();
        const int count = std::min(int32At(kNameCount), kProviderCount);
        for (int i = 0; i < count; ++i) {
            const QString name = textAt(kNames + kTextWidth * i, kTextWidth);
            if (!name.isEmpty())
                comboBoxDDNSType->addItem(QCoreApplication::translate("CNetDDNSConfig", name.toUtf8().constData()),
                                          i);
        }
        comboBoxDDNSType->setCurrentIndex(comboBoxDDNSType->count() > 0 ? 0 : -1);
    }
    if (comboBoxDDNSType->count() > 0) {
        onSelectDDNS(comboBoxDDNSType->currentIndex());
        return;
    }
    // With no provider the fields show the service's entry, which a
    // registration writes, rather than what another device left in them.
    showEntry(kEntryOffset + kEntrySize * kServiceEntry);
    for (QWidget *widget : serviceWidgets())
        widget->show();
}

int CNetDDNSConfig::currentEntry() const
{
    const int index = comboBoxDDNSType->currentIndex();
    if (index < 0)
        return -1;
    const int entry = comboBoxDDNSType->itemData(index).toInt();
    return entry >= 0 && entry < kProviderCount ? kEntryOffset + kEntrySize * entry : -1;
}

void CNetDDNSConfig::onSelectDDNS(int index)
{
    if (index < 0)
        return;
    const int entry = currentEntry();
    if (entry < 0)
        return;
    showEntry(entry);
    for (QWidget *widget : serviceWidgets())
        widget->hide();
}

void CNetDDNSConfig::showEntry(int entry)
{
    const bool enabled = flagAt(entry + kEntryEnabled);
    checkBoxEnable->setChecked(enabled);
    lineEditDomain->setText(textAt(entry + kEntryDomain, kTextWidth));
    lineEditUserName->setText(textAt(entry + kEntryUserName, kTextWidth));
    lineEditPassword->setText(textAt(entry + kEntryPassword, kTextWidth));
    for (QWidget *field : QList<QWidget *>{lineEditDomain, lineEditPassword, lineEditUserName})
        field->setEnabled(enabled);
}

// Apply stays enabled with "Enable" cleared: that is how the operator
// removes a registered domain, as the notes on the page tell.
void CNetDDNSConfig::onCheckEnabledChanged(int state)
{
    for (QWidget *field : QList<QWidget *>{lineEditDomain, lineEditUserName, lineEditPassword})
        field->setEnabled(state != 0);
}

// The password is read and written in one character set, so that a
// password the operator does not touch goes back unchanged.
void CNetDDNSConfig::onSaveConfig()
{
    using TextField::Tail;
    const int entry = currentEntry();
    if (entry >= 0) {
        setFlagAt(entry + kEntryEnabled, checkBoxEnable->isChecked());
        setTextAt(entry + kEntryDomain, kTextWidth, lineEditDomain->text(), Tail::FullWidth);
        setTextAt(entry + kEntryUserName, kTextWidth, lineEditUserName->text(), Tail::FullWidth);
        setTextAt(entry + kEntryPassword, kTextWidth, lineEditPassword->text(), Tail::FullWidth);
    }
    CConfigPageBase::onSaveConfig();
}

bool CNetDDNSConfig::isValidDomain(const QString &domain)
{
    const QByteArray bytes = domain.toLocal8Bit();
    if (bytes.size() < kMinDomainBytes || bytes.size() > kMaxDomainBytes)
        return false;
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// "Enable" ticked registers or replaces the domain, cleared removes it; the
// service's answer comes back through onUpdateConfigByType.
void CNetDDNSConfig::onBtnApply()
{
    if (!isValidDomain(lineEditDomain->text())) {
        FancyMessageBox::showMessage(tr("Domain Name is Invalid (Domain Name should be between 3 to 16 characters. "
                                        "No special characters are allowed)"));
        return;
    }
    const int entry = kEntryOffset + kEntrySize * kServiceEntry;
    setFlagAt(entry + kEntryEnabled, checkBoxEnable->isChecked());
    setTextAt(entry + kEntryDomain, kTextWidth, lineEditDomain->text(), TextField::Tail::FullWidth);
    CDeviceConfigTransport::instance()->setDeviceConfig(m_device, m_channel, kRegisterCommand, m_record,
                                                        kRecordSize);
    FancyMessageBox::showMessage(tr("Connecting..."));
    emit showLoading();
}

QString CNetDDNSConfig::registrationMessage(int result)
{
    for (const Answer &answer : kAnswers)
        if (answer.result == result)
            return tr(answer.message);
    return result == kConnectingResult ? tr("Connecting...") : tr("Failed!");
}

// Only the answers of the device and channel the page sent to count.
void CNetDDNSConfig::onUpdateConfigByType(long device, int channel, int cmd, const QByteArray &data, int result)
{
    if (device != m_device || channel != m_channel)
        return;
    if (cmd == kRegisterCommand)
        takeRegistrationAnswer(result);
    else if (cmd == kStatusCommand)
        takeStatusAnswer(data, result);
}

// The status is asked for after every answer, also after a failure.
void CNetDDNSConfig::takeRegistrationAnswer(int result)
{
    emit hideLoading();
    FancyMessageBox::showMessage(registrationMessage(result));
    if (result == DdnsRegistration::kDomainInUse)
        lineEditDomain->setText(m_rememberedDomain);
    m_rememberedDomain = lineEditDomain->text();
    CDeviceConfigTransport::instance()->getDeviceConfig(m_device, m_channel, kStatusCommand, m_record + kStatusOffset,
                                                        DdnsRegistration::kStatusSize, kStatusRequestFlag);
}

// A failed or short answer leaves the label as it was.
void CNetDDNSConfig::takeStatusAnswer(const QByteArray &data, int result)
{
    if (result < 1 || data.size() < DdnsRegistration::kStatusReadBytes)
        return;
    std::memcpy(m_record + kStatusOffset, data.constData(),
                size_t(std::min<qsizetype>(data.size(), DdnsRegistration::kStatusSize)));
    if (int32At(kStatusOffset + DdnsRegistration::kStatusState) == 0) {
        labelDDNSStatusText->setText(tr("DisConnected"));
        return;
    }
    labelDDNSStatusText->setText(
        QStringLiteral("%1(%2)").arg(tr("Connected"), textAt(kStatusOffset, DdnsRegistration::kStatusTextWidth)));
}
