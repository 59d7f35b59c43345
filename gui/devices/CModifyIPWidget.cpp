#include "CModifyIPWidget.h"

#include "CGlobalLogic.h"
#include "CModifyDeviceIP.h"
#include "FancyMessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Each number one or two digits with an optional leading 1, or 200-255.
const char kAddressPattern[] = R"(((1?\d\d?|2[0-4]\d|25[0-5])\.){3}(1?\d\d?|2[0-4]\d|25[0-5]))";
} // namespace

CModifyIPWidget::CModifyIPWidget(QWidget *parent) : QWidget(parent)
{
    resize(168, 154);
    setAutoFillBackground(true);
    // Six rows and a button in 154 pixels: a smaller font keeps the addresses whole.
    setStyleSheet(QStringLiteral("QLabel, QLineEdit { font-size: 8pt; } QLineEdit { padding: 0px 1px; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(1);
    form->setHorizontalSpacing(4);
    layout->addLayout(form);
    m_ip = addField("lineEditIP", "label", tr("IP"), 16);
    m_subMask = addField("lineEditSubMask", "label_2", tr("Submask"), 16);
    m_gateway = addField("lineEditGateway", "label_3", tr("Gateway"), 16);
    m_port = addField("lineEditPort", "label_6", tr("Port"), 5);
    m_userName = addField("lineEditUserName", "label_4", tr("UserName"), 31);
    m_userName->setText(QStringLiteral("admin"));
    m_password = addField("lineEditPassword", "label_5", tr("Password"), 31);
    m_password->setEchoMode(QLineEdit::Password);
    m_ok = new QToolButton(this);
    m_ok->setObjectName(QStringLiteral("toolButtonOK"));
    m_ok->setText(tr("OK"));
    m_ok->setMinimumWidth(60);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    setObjectName(QStringLiteral("ItemDelegateWidget"));
    // No input mask: a mask pads each number with blanks ("127.0  .0  .84"),
    // which the operator then reads as part of the address.
    auto *validator = new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kAddressPattern)), this);
    for (QLineEdit *address : {m_ip, m_gateway, m_subMask})
        address->setValidator(validator);
    connect(m_ok, &QToolButton::clicked, this, &CModifyIPWidget::onSave);
}

QLineEdit *CModifyIPWidget::addField(const char *name, const char *labelName, const QString &label, int maxLength)
{
    auto *caption = new QLabel(label, this);
    caption->setObjectName(QString::fromLatin1(labelName));
    auto *field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(maxLength);
    static_cast<QFormLayout *>(layout()->itemAt(0)->layout())->addRow(caption, field);
    return field;
}

void CModifyIPWidget::setIP(const QString &address)
{
    m_ip->setText(address);
    m_originalIP = address;
}

void CModifyIPWidget::setPort(int port) { m_port->setText(QString::number(port)); }
void CModifyIPWidget::setGateway(const QString &gateway) { m_gateway->setText(gateway); }
void CModifyIPWidget::setSubMask(const QString &mask) { m_subMask->setText(mask); }
QString CModifyIPWidget::ip() const { return m_ip->text(); }
int CModifyIPWidget::port() const { return m_port->text().toInt(); }
QString CModifyIPWidget::gateway() const { return m_gateway->text(); }
QString CModifyIPWidget::subMask() const { return m_subMask->text(); }

void CModifyIPWidget::onSave()
{
    // The address dialog's mask and gateway rules: a device never gets settings it cannot use.
    const QString refusal = CModifyDeviceIP::checkSettings(ip(), subMask(), gateway());
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        return;
    }
    const int result = CGlobalLogic::Instance()->modifyIPWithoutLogin(m_deviceKey, ip(), port(), subMask(), gateway(),
                                                                      m_userName->text(), m_password->text());
    if (result <= 0) {
        FancyMessageBox::showMessage(CGlobalLogic::getErrorString(result));
        return;
    }
    FancyMessageBox::showMessage(tr("Success!"));
    emit ipSaved(m_row, ip(), port(), subMask(), gateway());
}
