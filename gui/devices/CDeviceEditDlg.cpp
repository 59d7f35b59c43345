#include "CDeviceEditDlg.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "DeviceGroupList.h"
#include "FancyMessageBox.h"
#include "TextField.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// Entry values of the login-type list; the domain entry is saved as an address login.
constexpr int kLoginAddress = DEVICE_LOGIN_BY_ADDRESS;
constexpr int kLoginDomain = DEVICE_LOGIN_BY_ADDRESS_6;
constexpr int kLoginCloud = DEVICE_LOGIN_BY_CLOUD_SERIAL;
constexpr int kLoginUuid = DEVICE_LOGIN_BY_UUID;
constexpr int kLoginIpv6 = DEVICE_LOGIN_BY_IPV6;

constexpr int kDeviceNameLimitBytes = 64;  // the record's name field with its terminating zero
constexpr int kCloudAccount = 1;

struct VendorEntry
{
    int bit;
    int value;
};
// The list's order; the first entry's text is a setting, the others are fixed.
constexpr VendorEntry kVendors[] = {{0x01, 0}, {0x04, 2}, {0x08, 3}, {0x02, 1}, {0x20, 5}, {0x40, 6}};

QString defaultPort(int vendor)
{
    switch (vendor) {
    case 1:
    case 7: return QStringLiteral("80");
    case 2: return QStringLiteral("8000");
    case 3: return QStringLiteral("37777");
    case 9: return QStringLiteral("25001");
    default: return QStringLiteral("34567");
    }
}

QString cloudCaption()
{
    return CMainIni::getCloudName();
}

} // namespace

void CDeviceEditDlg::Row::setVisible(bool visible) const
{
    label->setVisible(visible);
    field->setVisible(visible);
}

CDeviceEditDlg::CDeviceEditDlg(QWidget *parent) : CBoxDialog(QStringLiteral("CDeviceEditDlg"), parent)
{
    setContentsMargins(6, 38, 6, 6);
    resize(450, 510);
    setMaximumSize(450, 510);
    createWidgets();
    createLayout();
    m_cloudId->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]+$")), m_cloudId));
    fillLists();
    m_cloudRow.label->setText(cloudCaption());
    m_cloudRow.setVisible(false);
    m_uuidRow.setVisible(false);
    m_ipv6Row.setVisible(false);
    m_ipv6->setValidator(new QRegularExpressionValidator(QRegularExpression(ipv6Pattern()), m_ipv6));
    m_vendorRow.setVisible(m_vendor->count() > 1);
    m_vendor->setCurrentIndex(-1);
    m_channelCount->setText(QStringLiteral("1"));
    m_deviceType->setCurrentIndex(-1);
    connectSignals();
    m_vendor->setCurrentIndex(m_vendor->count() > 0 ? 0 : -1);
    m_deviceType->setCurrentIndex(0);
    m_channelCount->setValidator(new QIntValidator(1, 1, m_channelCount));
    m_port->setValidator(new QIntValidator(0, 65535, m_port));
    initDeviceInfo();
}

void CDeviceEditDlg::createWidgets()
{
    const auto lineEdit = [this](const char *name, int maxLength, bool noMenu, bool tenPoint) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        if (noMenu)
            edit->setContextMenuPolicy(Qt::NoContextMenu);
        if (tenPoint) {
            QFont font = edit->font();
            font.setPointSize(10);
            edit->setFont(font);
        }
        return edit;
    };
    const auto comboBox = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    m_name = lineEdit("DeviceName", 63, true, false);
    m_group = comboBox("Group");
    m_loginType = comboBox("LoginType");
    m_address = lineEdit("IPorDomain", 64, true, false);
    m_port = lineEdit("Port", 5, true, false);
    m_cloudId = lineEdit("CloudID", 16, true, true);
    m_uuid = lineEdit("lineEditUUID", 0, false, false);
    m_ipv6 = lineEdit("lineEditIPV6Address", 0, false, false);
    m_user = lineEdit("UserName", 31, true, true);
    m_password = lineEdit("Password", 31, true, true);
    m_password->setEchoMode(QLineEdit::Password);
    m_vendor = comboBox("comboBoxVendor");
    m_deviceType = comboBox("comboBoxDeviceType");
    m_channelCount = lineEdit("lineEditChannelNum", 0, false, false);
    m_saveAndContinue = new QPushButton(tr("Save And Continue"), this);
    m_saveAndContinue->setObjectName(QStringLiteral("CommonToolButton"));
    m_saveAndContinue->setMinimumSize(130, 33);
    m_saveAndContinue->adjustSize();
    m_ok = new QToolButton(this);
    m_ok->setText(tr("OK"));
    m_cancel = new QToolButton(this);
    m_cancel->setText(tr("Cancel"));
    for (QToolButton *button : {m_ok, m_cancel}) {
        button->setObjectName(QStringLiteral("CommonToolButton"));
        button->setMinimumSize(80, 33);
    }
}

CDeviceEditDlg::Row CDeviceEditDlg::addRow(QGridLayout *grid, const char *labelName, const QString &text,
                                           QWidget *field)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(labelName));
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0, Qt::AlignRight);
    grid->addWidget(field, row, 1);
    field->setMinimumHeight(28);
    return {label, field};
}

void CDeviceEditDlg::createLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 10);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    addRow(grid, "label_4", tr("Device Name:"), m_name);
    addRow(grid, "label_8", tr("Group:"), m_group);
    addRow(grid, "label_5", tr("Login Type:"), m_loginType);
    m_addressRow = addRow(grid, "labelAddr", tr("IP/Domain:"), m_address);
    m_portRow = addRow(grid, "labelPort", tr("Port:"), m_port);
    m_cloudRow = addRow(grid, "labelCloudID", tr("Cloud ID(Serial NO):"), m_cloudId);
    m_uuidRow = addRow(grid, "labelUUID", tr("UID"), m_uuid);
    m_ipv6Row = addRow(grid, "labelIPV6Address", tr("IPV6 Address"), m_ipv6);
    addRow(grid, "label_2", tr("UserName:"), m_user);
    addRow(grid, "label_3", tr("Password:"), m_password);
    m_vendorRow = addRow(grid, "labelVendor", tr("Vendor:"), m_vendor);
    m_deviceTypeRow = addRow(grid, "labelDeviceType", tr("Device Type"), m_deviceType);
    m_channelRow = addRow(grid, "labelChannelNum", tr("Channel Num"), m_channelCount);
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveAndContinue);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    setTabOrder(m_name, m_group);
    setTabOrder(m_group, m_loginType);
    setTabOrder(m_loginType, m_address);
    setTabOrder(m_address, m_port);
    setTabOrder(m_port, m_cloudId);
    setTabOrder(m_cloudId, m_user);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_vendor);
    setTabOrder(m_vendor, m_saveAndContinue);
    setTabOrder(m_saveAndContinue, m_ok);
    setTabOrder(m_ok, m_cancel);
}

void CDeviceEditDlg::fillLists()
{
    m_loginType->addItem(tr("IP"), kLoginAddress);
    m_loginType->addItem(tr("Domain"), kLoginDomain);
    m_loginType->addItem(cloudCaption(), kLoginCloud);
    m_loginType->addItem(tr("IPV6"), kLoginIpv6);
    const int capability = CGlobalLogic::Instance()->getVendorCap();
    const QString texts[] = {CMainIni::getDefaultVendor(), tr("HK"), tr("DH"), tr("Onvif"), tr("Zorvik"), tr("Pellira")};
    for (size_t i = 0; i < std::size(kVendors); ++i) {
        if (capability & kVendors[i].bit)
            m_vendor->addItem(texts[i], kVendors[i].value);
    }
    m_deviceType->addItem(tr("IPC"), DEVICE_KIND_IPC);
    m_deviceType->addItem(tr("DVR"), DEVICE_KIND_DVR);
    m_deviceType->addItem(tr("NVR"), DEVICE_KIND_NVR);
}

void CDeviceEditDlg::connectSignals()
{
    connect(m_ok, &QToolButton::clicked, this, &CDeviceEditDlg::onAccept);
    connect(m_saveAndContinue, &QPushButton::clicked, this, &CDeviceEditDlg::onSaveDeviceInfo);
    connect(m_cancel, &QToolButton::clicked, this, &CDeviceEditDlg::onCancel);
    connect(m_loginType, &QComboBox::currentIndexChanged, this, &CDeviceEditDlg::onSelectedLoginType);
    for (QLineEdit *edit : {m_address, m_cloudId, m_uuid, m_ipv6})
        connect(edit, &QLineEdit::textEdited, this, &CDeviceEditDlg::onAddrChanged);
    connect(m_name, &QLineEdit::textChanged, this, &CDeviceEditDlg::onDeviceNameChanged);
    connect(m_vendor, &QComboBox::currentIndexChanged, this, &CDeviceEditDlg::onVendorChanged);
    connect(m_deviceType, &QComboBox::currentIndexChanged, this, &CDeviceEditDlg::onDeviceTypeChanged);
}

QString CDeviceEditDlg::deviceLimitText()
{
    return tr("The device list is full: at most 1000 devices can be added!");
}

QString CDeviceEditDlg::refusalText(int result)
{
    switch (result) {
    case kDeviceLimitResult: return deviceLimitText(); // the gateway's text for it reads as a success
    case TAVRIN_ERR_NAME_EXISTS:
    case TAVRIN_ERR_ADDRESS_EXISTS: return tr("Device is exist!");
    default: return CGlobalLogic::getErrorString(result);
    }
}

QString CDeviceEditDlg::ipv4Pattern()
{
    return QStringLiteral(R"(((2[0-4]\d|25[0-5]|[01]?\d\d?)\.){3}(2[0-4]\d|25[0-5]|[01]?\d\d?))");
}

QString CDeviceEditDlg::domainPattern()
{
    return QStringLiteral(R"([A-Za-z0-9][A-Za-z0-9-]{0,62}(\.[A-Za-z0-9][A-Za-z0-9-]{0,62})+\.?)");
}

QString CDeviceEditDlg::ipv6Pattern()
{
    // The text forms of RFC 4291 section 2.2, built as RFC 3986 writes them.
    const QString h16 = QStringLiteral("[0-9A-Fa-f]{1,4}");
    const QString octet = QStringLiteral(R"((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d))");
    const QString ls32 = QStringLiteral("(%1:%1|%2(\\.%2){3})").arg(h16, octet);
    const auto repeat = [&](int n) { return n > 0 ? QStringLiteral("(%1:){%2}").arg(h16).arg(n) : QString(); };
    const auto head = [&](int n) { return QStringLiteral("((%1:){0,%2}%1)?").arg(h16).arg(n); };
    const QStringList forms = {
        repeat(6) + ls32,
        "::" + repeat(5) + ls32,
        QStringLiteral("(%1)?::").arg(h16) + repeat(4) + ls32,
        head(1) + "::" + repeat(3) + ls32,
        head(2) + "::" + repeat(2) + ls32,
        head(3) + "::" + h16 + ":" + ls32,
        head(4) + "::" + ls32,
        head(5) + "::" + h16,
        head(6) + "::",
    };
    return QStringLiteral(R"(\s*(%1)(%.+)?\s*)").arg(forms.join('|'));
}

bool CDeviceEditDlg::isDottedIpv4(const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral(R"(^(\d+)\.(\d+)\.(\d+)\.(\d+)$)"));
    const QRegularExpressionMatch match = dotted.match(text);
    if (!match.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i) {
        bool ok = false;
        const int number = match.captured(i).toInt(&ok);
        if (!ok || number > 255)
            return false;
    }
    return true;
}

int CDeviceEditDlg::selectByValue(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
    return index;
}

int CDeviceEditDlg::selectedValue(const QComboBox *box) const
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

void CDeviceEditDlg::selectLoginType(int value)
{
    selectByValue(m_loginType, value);
}

void CDeviceEditDlg::setFieldsEnabled(bool enabled)
{
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != m_saveAndContinue && child != m_ok && child != m_cancel && child != closeButton())
            child->setEnabled(enabled);
    }
}

void CDeviceEditDlg::setAddressKind(int loginTypeValue)
{
    const bool domain = loginTypeValue == kLoginDomain;
    m_addressRow.label->setText(domain ? tr("Domain:") : tr("IP:"));
    m_address->setValidator(new QRegularExpressionValidator(
        QRegularExpression(domain ? domainPattern() : ipv4Pattern()), m_address));
}

void CDeviceEditDlg::fillGroups()
{
    const int widest = DeviceGroupList::fill(m_group, "CDeviceEditDlg");
    const int width = widest <= 25 ? 250 : widest <= 35 ? 350 : widest <= 45 ? 450 : widest <= 55 ? 550 : 650;
    m_group->view()->setFixedWidth(width);
}

void CDeviceEditDlg::initDeviceInfo()
{
    fillGroups();
    Tavrin_UserInfo user;
    CGlobalLogic::Instance()->getLoginedUser(&user);
    setFieldsEnabled(true);
    if (m_deviceId == -1)
        loadAddForm();
    else
        loadEditForm();
    lockForCloudAccount(user);
}

void CDeviceEditDlg::loadAddForm()
{
    setWindowTitle(tr("Add Device"));
    m_saveAndContinue->show();
    selectLoginType(kLoginAddress);
    // The rows follow the entry also when it was selected already.
    onSelectedLoginType(m_loginType->currentIndex());
    m_port->setText(CMainIni::getDefaultPort());
    m_user->setText(CMainIni::getDefaultUser());
    m_password->setText(CMainIni::getDefaultPwd());
    for (QLineEdit *edit : {m_name, m_address, m_cloudId, m_uuid, m_ipv6})
        edit->clear();
    m_group->setCurrentIndex(m_group->count() > 0 ? 0 : -1);
    m_vendor->setEnabled(true);
    m_lastAcceptedName.clear();
    if (selectedValue(m_vendor) == DEVICE_VENDOR_ONVIF) {
        m_channelCount->setText(QStringLiteral("1"));
        m_deviceType->setCurrentIndex(0);
    }
}

void CDeviceEditDlg::loadEditForm()
{
    m_vendor->setEnabled(false);
    setWindowTitle(tr("Edit Device"));
    m_saveAndContinue->hide();
    Tavrin_DeviceInfo record;
    if (CGlobalLogic::Instance()->getDeviceInfo(m_deviceId, &record) <= 0) {
        FancyMessageBox::showMessage(tr("Read Device Info Error!"));
        return;
    }
    selectByValue(m_vendor, record.Vendor);
    loadAddressOfRecord(record);
    if (selectedValue(m_vendor) == DEVICE_VENDOR_ONVIF) {
        m_channelCount->setText(QString::number(record.AnalogChannels + record.DigitalChannels));
        selectByValue(m_deviceType, record.DeviceType);
        onVendorChanged(m_vendor->currentIndex());
    }
    m_loginType->setEnabled(isMakerProtocolVendor(record.Vendor));
    selectByValue(m_group, record.GroupID);
}

void CDeviceEditDlg::loadAddressOfRecord(const Tavrin_DeviceInfo &record)
{
    const QString address = fieldText(record.Address);
    const auto fillCommon = [&] {
        m_port->setText(QString::number(record.Port));
        m_user->setText(fieldText(record.UserName));
        m_password->setText(fieldText(record.Password));
        m_name->setText(fieldText(record.Name));
        m_lastAcceptedName = m_name->text();
        m_cloudId->setText(fieldText(record.CloudID));
    };
    switch (record.LoginType) {
    case DEVICE_LOGIN_BY_ADDRESS_OLD:
    case DEVICE_LOGIN_BY_ADDRESS:
    case DEVICE_LOGIN_BY_ADDRESS_6: {
        fillCommon();
        m_address->setText(address);
        const int kind = isDottedIpv4(address) ? kLoginAddress : kLoginDomain;
        selectLoginType(kind);
        onSelectedLoginType(m_loginType->currentIndex());
        m_uuidRow.setVisible(false);
        m_ipv6Row.setVisible(false);
        break;
    }
    case DEVICE_LOGIN_BY_CLOUD_SERIAL:
        fillCommon();
        selectLoginType(kLoginCloud);
        onSelectedLoginType(m_loginType->currentIndex());
        m_portRow.setVisible(false);
        m_address->setText(address);
        m_cloudRow.setVisible(true);
        m_uuidRow.setVisible(false);
        m_ipv6Row.setVisible(false);
        break;
    case DEVICE_LOGIN_BY_UUID:
        fillCommon();
        selectLoginType(kLoginUuid);
        onSelectedLoginType(m_loginType->currentIndex());
        m_portRow.setVisible(false);
        m_address->setText(address);
        m_addressRow.setVisible(false);
        m_cloudRow.setVisible(false);
        m_uuidRow.setVisible(true);
        m_uuid->setText(fieldText(record.CloudID));
        m_ipv6Row.setVisible(false);
        break;
    case DEVICE_LOGIN_BY_IPV6:
        fillCommon();
        selectLoginType(kLoginIpv6);
        onSelectedLoginType(m_loginType->currentIndex());
        m_portRow.setVisible(true);
        m_addressRow.setVisible(false);
        m_uuidRow.setVisible(false);
        m_ipv6Row.setVisible(true);
        m_ipv6->setText(address);
        break;
    default:
        m_loginType->setCurrentIndex(0);
        break;
    }
}

void CDeviceEditDlg::lockForCloudAccount(const Tavrin_UserInfo &user)
{
    if (user.Kind != kCloudAccount)
        return;
    m_group->setEnabled(false);
    selectLoginType(kLoginCloud);
    m_loginType->setEnabled(false);
    m_cloudId->setEnabled(m_deviceId == -1);
}

void CDeviceEditDlg::onSelectedLoginType(int index)
{
    if (index < 0 || index >= m_loginType->count())
        return;
    const int value = m_loginType->itemData(index).toInt();
    const bool addressLogin = value == kLoginAddress || value == kLoginDomain;
    m_addressRow.setVisible(addressLogin);
    m_portRow.setVisible(addressLogin);
    if (addressLogin)
        setAddressKind(value);
    m_cloudRow.setVisible(value == kLoginCloud);
    if (value == kLoginCloud)
        m_cloudRow.label->setText(cloudCaption());
    m_uuidRow.setVisible(value == kLoginUuid);
    m_ipv6Row.setVisible(value == kLoginIpv6);
}

void CDeviceEditDlg::onVendorChanged(int index)
{
    if (index < 0)
        return;
    const int vendor = m_vendor->itemData(index).toInt();
    m_deviceTypeRow.setVisible(vendor == DEVICE_VENDOR_ONVIF);
    m_channelRow.setVisible(vendor == DEVICE_VENDOR_ONVIF);
    if (m_deviceId < 0)
        m_port->setText(defaultPort(vendor));
    m_channelCount->setEnabled(m_vendor->isEnabled());
    m_deviceType->setEnabled(m_vendor->isEnabled());
}

void CDeviceEditDlg::onDeviceTypeChanged(int index)
{
    if (index < 0)
        return;
    const int top = m_deviceType->itemData(index).toInt() == DEVICE_KIND_IPC ? 1 : 64;
    m_channelCount->setValidator(new QIntValidator(1, top, m_channelCount));
}

void CDeviceEditDlg::onAddrChanged(const QString &text)
{
    if (m_deviceId != -1)
        return;
    const QString name = m_name->text().trimmed();
    const int n = int(name.size());
    // The name follows the address while it is still a prefix of it.
    if (n < text.size() && name.toLocal8Bit().left(n) == text.toLocal8Bit().left(n))
        m_name->setText(text);
}

void CDeviceEditDlg::onCloudIDChanged(const QString &text)
{
    onAddrChanged(text);
}

void CDeviceEditDlg::onDeviceNameChanged(const QString &text)
{
    static const QString refused = QStringLiteral("?\\/*\"<>|'");
    for (const QChar c : refused) {
        if (text.contains(c)) {
            m_name->setText(m_lastAcceptedName);
            FancyMessageBox::showMessage(tr("Device name can't contains ?\\/*\"<>|'"));
            return;
        }
    }
    m_lastAcceptedName = text;
}

QString CDeviceEditDlg::checkCommonFields() const
{
    const QString name = m_name->text();
    if (name.isEmpty())
        return tr("Device name is Empty!");
    if (name.toLocal8Bit().size() >= kDeviceNameLimitBytes)
        return QStringLiteral("%1 %2 %3").arg(tr("Device name"), tr("Maximum character limit is")).arg(kDeviceNameLimitBytes);
    return QString();
}

QString CDeviceEditDlg::checkAddress(int &loginType, QString &address, QString &key) const
{
    switch (loginType) {
    case kLoginCloud: {
        const qsizetype length = m_cloudId->text().size();
        if (length != 10 && length != 12 && length != 16)
            return tr("Wrong serial format!");
        key = QStringLiteral("%1_000000000000").arg(m_cloudId->text());
        break;
    }
    case kLoginAddress:
        if (address.isEmpty())
            return tr("Input IP!");
        if (!isDottedIpv4(address))
            return tr("IP format is incorrect !");
        break;
    case kLoginDomain:
        if (address.size() < 3)
            return tr("The length of the domain name can not be less than 3!");
        loginType = kLoginAddress;
        break;
    case kLoginUuid:
        if (m_uuid->text().isEmpty())
            return tr("Input UUID!");
        key = m_uuid->text();
        break;
    case kLoginIpv6:
        if (m_ipv6->text().isEmpty())
            return tr("Input ipv6 address!");
        address = m_ipv6->text();
        break;
    default: break;
    }
    return QString();
}

bool CDeviceEditDlg::onSaveDeviceInfo()
{
    // A stored UUID device shows its own row; the list has no entry for its type.
    int loginType = m_uuid->isVisibleTo(this) ? kLoginUuid : selectedValue(m_loginType);
    QString address = m_address->text();
    const int port = m_port->text().toInt();
    QString key;
    QString refusal = checkCommonFields();
    if (refusal.isEmpty())
        refusal = checkAddress(loginType, address, key);
    const QString user = m_user->text();
    if (refusal.isEmpty() && user.isEmpty())
        refusal = tr("User name is Empty!");
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        return false;
    }
    const bool saved = m_deviceId > 0 ? saveEdit(loginType, address, port, user)
                                      : saveAdd(loginType, address, port, key, user);
    if (saved)
        initDeviceInfo();
    return saved;
}

bool CDeviceEditDlg::saveEdit(int loginType, const QString &address, int port, const QString &user)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    Tavrin_DeviceInfo record;
    if (gateway->getDeviceInfo(m_deviceId, &record) <= 0) {
        FancyMessageBox::showMessage(CGlobalLogic::getErrorString(-2));
        return false;
    }
    setField(record.UserName, user);
    setField(record.Password, m_password->text());
    setField(record.Name, m_name->text());
    setField(record.Address, address);
    // The vendor list is locked while editing: the stored vendor stays, also
    // a maker-protocol variant that the list has no entry for.
    if (record.LoginType != DEVICE_LOGIN_BY_ADDRESS_OLD)
        record.LoginType = loginType;
    switch (record.LoginType) {
    case DEVICE_LOGIN_BY_ADDRESS:
    case DEVICE_LOGIN_BY_IPV6:
    case DEVICE_LOGIN_BY_ADDRESS_6:
    case DEVICE_LOGIN_BY_CLOUD_SERIAL: setField(record.CloudID, m_cloudId->text()); break;
    case DEVICE_LOGIN_BY_UUID: setField(record.CloudID, m_uuid->text()); break;
    default: break;
    }
    record.Port = port;
    record.GroupID = selectedValue(m_group);
    const int result = gateway->editDevice(m_deviceId, &record);
    // 0: the device was removed meanwhile, so nothing was saved.
    if (result == 0) {
        FancyMessageBox::showMessage(CGlobalLogic::getErrorString(-2));
        return false;
    }
    if (result < 0) {
        FancyMessageBox::showMessage(refusalText(result));
        return false;
    }
    return true;
}

bool CDeviceEditDlg::saveAdd(int loginType, const QString &address, int port, const QString &key,
                             const QString &user)
{
    const int vendor = selectedValue(m_vendor);
    int channels = 1;
    int deviceType = DEVICE_KIND_IPC;
    if (vendor == DEVICE_VENDOR_ONVIF) {
        channels = m_channelCount->text().toInt();
        deviceType = selectedValue(m_deviceType);
    }
    const int result = CGlobalLogic::Instance()->addDevice(selectedValue(m_group), loginType, address, port, key,
                                                           user, m_password->text(), m_name->text(), vendor,
                                                           channels, deviceType, 1);
    if (result < 1) {
        FancyMessageBox::showMessage(refusalText(result));
        return false;
    }
    return true;
}

void CDeviceEditDlg::onAccept()
{
    if (onSaveDeviceInfo())
        accept();
}

void CDeviceEditDlg::onCancel()
{
    close();
}

void CDeviceEditDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter saves; every other key, Escape too, stays with the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        onAccept();
    event->accept();
}

void CDeviceEditDlg::showEvent(QShowEvent *event)
{
    initDeviceInfo();
    CBoxDialog::showEvent(event);
}
