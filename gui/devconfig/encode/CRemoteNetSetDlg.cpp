#include "CRemoteNetSetDlg.h"

#include "FancyMessageBox.h"
#include "SetwrightRecords.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {

using namespace RemoteSearchRecord;

constexpr int kWidth = 389;
constexpr int kHeight = 357;
const char *const kVendorNames[] = {"Dahua", "Jovision", "Hikvision"};

// The fixed ports of a request built without a found device.
struct FixedPort
{
    int offset;
    int value;
};
const FixedPort kFixedPorts[] = {{kLanWebPort, 80},  {kLanDevicePort, 34567}, {kLanSecurePort, 8443},
                                 {kLanExtraPort, 34562}, {92, 10}, {kLanDeviceKind, 0}, {100, 0}, {104, 0}};

void putInt(QByteArray &record, int offset, qint32 value)
{
    std::memcpy(record.data() + offset, &value, sizeof value);
}

// The text in a fixed field: shorter is padded with zeros, longer is cut
// (the device reads the field by its width).
void putField(QByteArray &record, int offset, int width, const QByteArray &text)
{
    std::memset(record.data() + offset, 0, size_t(width));
    std::memcpy(record.data() + offset, text.constData(), size_t(std::min<qsizetype>(text.size(), width)));
}

} // namespace

CRemoteNetSetDlg::CRemoteNetSetDlg(QWidget *parent)
    : CBoxDialog(QStringLiteral("CRemoteNetSetDlg"), parent), deviceRecord(kNetCommonBytes, '\0'),
      ipSetRequest(kIpSetSize, '\0')
{
    setWindowTitle(tr("Net Set"));
    resize(kWidth, kHeight);
    createForm();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(toolButtonAuto, &QToolButton::clicked, this, &CRemoteNetSetDlg::onBtnAuto);
    connect(toolButtonOK, &QToolButton::clicked, this, &CRemoteNetSetDlg::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CRemoteNetSetDlg::onbtnCancel);
}

void CRemoteNetSetDlg::createForm()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(30, bandHeight() + 20, 30, 20);
    grid->setSpacing(12);
    const auto row = [&](int at, const char *labelName, const QString &text, const char *editName) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        grid->addWidget(label, at, 0);
        grid->addWidget(edit, at, 1);
        return edit;
    };
    lineEditIPAddress = row(0, "labelIPAddress", tr("IPAddress"), "lineEditIPAddress");
    lineEditNetMask = row(1, "labelNetMask", tr("NetMask"), "lineEditNetMask");
    lineEditDefaultGateWay = row(2, "labelDefaultGateWay", tr("DefaultGateWay"), "lineEditDefaultGateWay");
    lineEditUserName = row(3, "labelUserName", tr("User Name"), "lineEditUserName");
    lineEditPassword = row(4, "labelPassword", tr("Password"), "lineEditPassword");
    lineEditPassword->setEchoMode(QLineEdit::Password);
    const auto button = [this](const char *name, const QString &text) {
        auto *made = new QToolButton(this);
        made->setObjectName(QLatin1String(name));
        made->setText(text);
        made->setMinimumSize(80, 30);
        return made;
    };
    toolButtonAuto = button("toolButtonAuto", tr("Auto"));
    toolButtonOK = button("toolButtonOK", tr("OK"));
    toolButtonCancel = button("toolButtonCancel", tr("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QToolButton *b : {toolButtonAuto, toolButtonOK, toolButtonCancel}) {
        buttons->addWidget(b);
        b->setObjectName(QStringLiteral("NormalControlButton"));
    }
    grid->setRowStretch(5, 1);
    grid->addLayout(buttons, 6, 0, 1, 2);
}

QByteArray CRemoteNetSetDlg::base64Encode(const QByteArray &input)
{
    return input.toBase64(QByteArray::Base64Encoding);
}

void CRemoteNetSetDlg::showEvent(QShowEvent *event)
{
    CBoxDialog::showEvent(event);
    if (!event->spontaneous())
        fillFields();
}

void CRemoteNetSetDlg::fillFields()
{
    if (hasDeviceRecord)
        fillFromRecord();
    else
        fillFromAddress();
    // The user name and password typed for an earlier change stay in their
    // fields (only in this dialog's memory) for the next change.
}

void CRemoteNetSetDlg::fillFromRecord()
{
    lineEditIPAddress->setText(Ipv4Fields::dottedAt(deviceRecord, kLanAddress));
    lineEditNetMask->setText(Ipv4Fields::dottedAt(deviceRecord, kLanNetmask));
    lineEditDefaultGateWay->setText(Ipv4Fields::dottedAt(deviceRecord, kLanGateway));
}

void CRemoteNetSetDlg::fillFromAddress()
{
    lineEditIPAddress->setText(addressText);
    lineEditNetMask->setText(Ipv4Fields::dotted(fallbackNetmask));
    lineEditDefaultGateWay->setText(Ipv4Fields::dotted(fallbackGateway));
}

void CRemoteNetSetDlg::onBtnAuto()
{
    // The address after the recorder's own; there is none after .255.
    if (recorderAddress[3] == 255) {
        FancyMessageBox::showMessage(tr("No address can be proposed after the recorder's address %1.")
                                         .arg(Ipv4Fields::dotted(recorderAddress)));
        return;
    }
    Ipv4Fields::Address next = recorderAddress;
    ++next[3];
    lineEditIPAddress->setText(Ipv4Fields::dotted(next));
    lineEditNetMask->setText(Ipv4Fields::dotted(recorderNetmask));
    lineEditDefaultGateWay->setText(Ipv4Fields::dotted(recorderGateway));
}

bool CRemoteNetSetDlg::readAddresses(Ipv4Fields::Address *address, Ipv4Fields::Address *mask,
                                     Ipv4Fields::Address *gateway)
{
    const struct
    {
        QLineEdit *edit;
        Ipv4Fields::Address *out;
        QString name;
    } fields[] = {{lineEditIPAddress, address, tr("IPAddress")},
                  {lineEditNetMask, mask, tr("NetMask")},
                  {lineEditDefaultGateWay, gateway, tr("DefaultGateWay")}};
    for (const auto &field : fields) {
        const std::optional<Ipv4Fields::Address> parsed = Ipv4Fields::parseStrict(field.edit->text());
        if (!parsed) {
            FancyMessageBox::showMessage(tr("%1 is not a valid IPv4 address.").arg(field.name));
            return false;
        }
        *field.out = *parsed;
    }
    if (!Ipv4Fields::isContiguousMask(*mask)) {
        FancyMessageBox::showMessage(tr("The net mask is not a valid mask."));
        return false;
    }
    return true;
}

// The password as the device reads it: Base64 for the three makers whose
// devices expect it so, else the plain text.
QByteArray CRemoteNetSetDlg::passwordField() const
{
    const QByteArray plain = loginPassword.toLocal8Bit();
    const QByteArray name(deviceRecord.constData() + kLanDeviceName,
                          int(qstrnlen(deviceRecord.constData() + kLanDeviceName, kLanDeviceNameBytes)));
    for (const char *vendor : kVendorNames)
        if (name == vendor)
            return base64Encode(plain);
    return plain;
}

void CRemoteNetSetDlg::onbtnOK()
{
    Ipv4Fields::Address address{}, mask{}, gateway{};
    if (!readAddresses(&address, &mask, &gateway))
        return;
    loginName = lineEditUserName->text();
    loginPassword = lineEditPassword->text();
    const QByteArray password = passwordField();
    if (password.size() > kLoginPasswordBytes) {
        // Cut short, the device would be given another password.
        FancyMessageBox::showMessage(tr("The password is too long."));
        return;
    }
    Ipv4Fields::setAddressAt(deviceRecord, kLanAddress, address);
    Ipv4Fields::setAddressAt(deviceRecord, kLanNetmask, mask);
    Ipv4Fields::setAddressAt(deviceRecord, kLanGateway, gateway);
    buildRequest(password);
    accept();
}

void CRemoteNetSetDlg::buildRequest(const QByteArray &password)
{
    ipSetRequest.fill('\0', kIpSetSize);
    putField(ipSetRequest, kLoginName, kLoginNameBytes, loginName.toLocal8Bit());
    putField(ipSetRequest, kLoginPassword, kLoginPasswordBytes, password);
    putInt(ipSetRequest, kIpSetLast, 1);
    putInt(ipSetRequest, kRecorderChannel, recorderChannel);
    putInt(ipSetRequest, kDeviceTypeCode, deviceTypeCode);
    std::memcpy(ipSetRequest.data() + kDeviceRecord, deviceRecord.constData(), kNetCommonBytes);
    if (!hasDeviceRecord)
        for (const FixedPort &port : kFixedPorts)
            putInt(ipSetRequest, kDeviceRecord + port.offset, port.value);
}

void CRemoteNetSetDlg::onbtnCancel()
{
    reject();
}
