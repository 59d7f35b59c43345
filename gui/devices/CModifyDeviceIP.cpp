#include "CModifyDeviceIP.h"

#include "CGlobalLogic.h"
#include "CMyIpAddrEdit.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>

namespace {
// The address as a number, first octet most significant; parts that do not
// parse count as 0.
quint32 addressValue(const QString &text, const char *what)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    quint32 value = 0;
    QList<int> octets;
    for (int i = 0; i < 4; ++i) {
        const int octet = i < parts.size() ? (parts[i].toInt() & 0xff) : 0;
        octets << octet;
        value = (value << 8) | quint32(octet);
    }
    qCDebug(lcDevices) << what << octets[0] << octets[1] << octets[2] << octets[3];
    return value;
}

template <size_t N>
void copyText(char (&field)[N], const QByteArray &text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.constData(), size_t(qMin<qsizetype>(text.size(), qsizetype(N - 1))));
}

QString fieldText(const char *field, size_t size)
{
    return QString::fromLocal8Bit(field, int(qstrnlen(field, size)));
}
} // namespace

CModifyDeviceIP::CModifyDeviceIP(QWidget *parent) : CBoxDialog(QString(), parent)
{
    setObjectName(QStringLiteral("CModifyDeviceIP"));
    resize(420, 369);
    setWindowTitle(tr("Modify device IP"));
    std::memset(static_cast<void *>(&m_loaded), 0, sizeof m_loaded);
    std::memset(static_cast<void *>(&m_proposal), 0, sizeof m_proposal);
    std::memset(static_cast<void *>(&m_request), 0, sizeof m_request);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 50, 30, 20);
    auto *grid = new QGridLayout;
    m_user = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_address = new CMyIpAddrEdit(this);
    m_mask = new CMyIpAddrEdit(this);
    m_gateway = new CMyIpAddrEdit(this);
    m_httpPort = new QLineEdit(this);
    m_tcpPort = new QLineEdit(this);
    m_macEdit = new QLineEdit(this);
    addRow(grid, 0, "Name", tr("Name"), m_user);
    addRow(grid, 1, "Password", tr("Password"), m_password);
    addRow(grid, 2, "IPAddress", tr("IP Address"), m_address);
    addRow(grid, 3, "NetMask", tr("NetMask"), m_mask);
    addRow(grid, 4, "DefaultGateWay", tr("DefaultGateWay"), m_gateway);
    addRow(grid, 5, "HttpPort", tr("Http Port"), m_httpPort);
    addRow(grid, 6, "TcpPort", tr("Tcp Port"), m_tcpPort);
    addRow(grid, 7, "Mac", tr("Mac"), m_macEdit);
    layout->addLayout(grid);
    m_httpPort->setValidator(new QIntValidator(1, 65535, m_httpPort));
    m_tcpPort->setValidator(new QIntValidator(1, 65535, m_tcpPort));
    m_macEdit->setEnabled(false);
    for (QLineEdit *hidden : {m_httpPort, m_tcpPort, m_macEdit}) {
        hidden->hide();
        grid->itemAtPosition(grid->indexOf(hidden) / 2, 0)->widget()->hide();
    }

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](const char *name, const QString &text) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        buttons->addWidget(button);
        return button;
    };
    m_autoButton = addButton("toolButtonAutoGetAddress", tr("Auto GetAddress"));
    m_modifyButton = addButton("toolButtonModify", tr("Modify"));
    m_cancelButton = addButton("toolButtonCancel", tr("Cancel"));
    layout->addLayout(buttons);
    connect(m_autoButton, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnAutoGetAddress);
    connect(m_modifyButton, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnModifyIPAddress);
    connect(m_cancelButton, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnClose);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::updateGetAutoGetAddressInfo, this, &CModifyDeviceIP::onUpdateGetAutoGetAddressInfo);
    connect(gateway, &CGlobalLogic::updateModifyDeviceIPResult, this, &CModifyDeviceIP::onUpdateModifyDeviceIPResult);
}

void CModifyDeviceIP::addRow(QGridLayout *grid, int row, const QString &name, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, this);
    label->setObjectName("label" + name);
    field->setObjectName("lineEdit" + name);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

QString CModifyDeviceIP::idString() const
{
    return m_serial + QLatin1Char('_') + m_mac;
}

int CModifyDeviceIP::setDevice(const QString &serial, const QString &mac)
{
    m_serial = serial;
    m_mac = mac;
    return loadLanDeviceInfo();
}

int CModifyDeviceIP::loadLanDeviceInfo()
{
    Tavrin_LanDeviceInfo entry;
    const int result = CGlobalLogic::Instance()->getLanDeviceInfo(idString(), &entry);
    if (result == 0) {
        FancyMessageBox::showMessage(tr("No information is available on the LAN"));
        return 0;
    }
    m_loaded = entry;
    m_address->setText(fieldText(entry.IPAddress, sizeof entry.IPAddress));
    m_mask->setText(fieldText(entry.SubMask, sizeof entry.SubMask));
    m_gateway->setText(fieldText(entry.Gateway, sizeof entry.Gateway));
    m_httpPort->setText(QString::number(entry.HttpPort));
    m_tcpPort->setText(QString::number(entry.TCPPort));
    m_macEdit->setText(fieldText(entry.MAC, sizeof entry.MAC));
    m_user->setText(QStringLiteral("admin"));
    return result;
}

int CModifyDeviceIP::deviceId() const
{
    Tavrin_DeviceInfo record;
    record.ID = 0;
    CGlobalLogic::Instance()->getDeviceByID(idString().toLocal8Bit().constData(), &record);
    return record.ID;
}

void CModifyDeviceIP::setPending(Pending pending, long device)
{
    m_pending = pending;
    m_pendingDevice = device;
    m_autoButton->setEnabled(pending == Pending::None);
    m_modifyButton->setEnabled(pending == Pending::None);
}

QString CModifyDeviceIP::checkSettings(const QString &address, const QString &mask, const QString &gateway)
{
    const quint32 ip = addressValue(address, "Modify IP:");
    const quint32 netmask = addressValue(mask, "Modify submask:");
    const quint32 route = addressValue(gateway, "Modify gateway:");
    if ((((netmask - 1u) ^ netmask) >> 1 ^ netmask) != 0xffffffffu)
        return tr("SetSubMarkFailed");
    if ((ip & netmask) != (route & netmask))
        return tr("SetGatewayFailed");
    return QString();
}

void CModifyDeviceIP::onbtnAutoGetAddress()
{
    const int device = deviceId();
    setPending(Pending::Proposal, device);
    std::memset(static_cast<void *>(&m_proposal), 0, sizeof m_proposal);
    // A request the library did not take is never answered: answer it here.
    if (CGlobalLogic::Instance()->getAutoGetAddress(device, &m_proposal) <= 0)
        onUpdateGetAutoGetAddressInfo(device, -1, m_proposal);
}

void CModifyDeviceIP::onUpdateGetAutoGetAddressInfo(long deviceId, int result, const Tavrin_LanDeviceInfo &entry)
{
    if (m_pending != Pending::Proposal || deviceId != m_pendingDevice)
        return;
    setPending(Pending::None, 0);
    m_proposal = entry;
    if (result == 1) {
        FancyMessageBox::showMessage(tr("Get ip success!"));
        m_address->setText(fieldText(entry.IPAddress, sizeof entry.IPAddress));
        m_mask->setText(fieldText(entry.SubMask, sizeof entry.SubMask));
        m_gateway->setText(fieldText(entry.Gateway, sizeof entry.Gateway));
    } else if (result == 0) {
        FancyMessageBox::showMessage(tr("Please modify ip by hand!"));
    } else if (result == -1) {
        FancyMessageBox::showMessage(tr("Get ip failed!"));
    }
}

void CModifyDeviceIP::onbtnModifyIPAddress()
{
    const QString address = m_address->text();
    const QString mask = m_mask->text();
    const QString gateway = m_gateway->text();
    const QString refusal = checkSettings(address, mask, gateway);
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        return;
    }
    std::memset(static_cast<void *>(&m_request), 0, sizeof m_request);
    const int device = deviceId();
    m_request.LanInfo = m_loaded;
    copyText(m_request.LanInfo.IPAddress, address.toLatin1());
    copyText(m_request.LanInfo.SubMask, mask.toLatin1());
    copyText(m_request.LanInfo.Gateway, gateway.toLatin1());
    std::memcpy(m_request.HostMAC, m_proposal.MAC, sizeof m_request.HostMAC - 1);
    const QByteArray user = m_user->text().toLocal8Bit();
    copyText(m_request.LanInfo.Name, user);
    copyText(m_request.UserName, user);
    copyText(m_request.Password, m_password->text().toLocal8Bit());
    setPending(Pending::Change, device);
    const int posted = CGlobalLogic::Instance()->modifyDeviceIP(device, &m_request);
    if (posted <= 0)
        onUpdateModifyDeviceIPResult(device, posted);
}

void CModifyDeviceIP::onUpdateModifyDeviceIPResult(long deviceId, int result)
{
    if (m_pending != Pending::Change || deviceId != m_pendingDevice)
        return;
    setPending(Pending::None, 0);
    CGlobalLogic::Instance()->writeLocalLogInfo(int(deviceId));
    if (result > 0) {
        FancyMessageBox::showMessage(tr("Modify device's IP success!"));
        accept();
    } else if (result == 0) {
        FancyMessageBox::showMessage(tr("Modify device's IP failed!The device isn't existing!"));
    } else {
        FancyMessageBox::showMessage(CGlobalLogic::getErrorString(result));
    }
}

void CModifyDeviceIP::onbtnClose()
{
    close();
}
