#include "CNetIpv6Config.h"

#include "CGlobalLogic.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// NET_IPV6_CONFIG_INFO: two NUL-terminated texts of 64 bytes, then the prefix.
constexpr int kAddress = 33;
constexpr int kGateway = 97;
constexpr int kTextWidth = 64;
constexpr int kPrefixLength = 164;
constexpr int kHexSize = 33; // 32 hex digits and the terminator
constexpr int kFieldHeight = 25;

} // namespace

CNetIpv6Config::CNetIpv6Config(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetIpv6Config"));
    resize(742, 530);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
}

void CNetIpv6Config::createWidgets()
{
    labelLinkAddress = namedChild<QLabel>("labelLinkAddress", tr("LinkAddress"));
    labelLinkAddress->setFixedSize(90, kFieldHeight);
    labelLinkAddress_2 = namedChild<QLabel>("labelLinkAddress_2", QStringLiteral("fe80::20c:29ff:fe5a:1b2c/64"));
    labelIpv6Address = namedChild<QLabel>("labelIpv6Address", tr("IPv6 Address"));
    lineEditIpv6Address = namedChild<QLineEdit>("lineEditIpv6Address", QStringLiteral("2001:db8::10"));
    lineEditIpv6Address->setFixedSize(310, kFieldHeight);
    labelDelimiter = namedChild<QLabel>("labelDelimiter", tr("/"));
    labelDelimiter->setFixedSize(10, kFieldHeight);
    lineEditEffctive = namedChild<QLineEdit>("lineEditEffctive", QStringLiteral("64"));
    lineEditEffctive->setFixedSize(30, kFieldHeight);
    labelDefaultGateWay = namedChild<QLabel>("labelDefaultGateWay", tr("DefaultGateWay"));
    lineEditDefaultGateWay = namedChild<QLineEdit>("lineEditDefaultGateWay", QStringLiteral("2001:db8::1"));
    lineEditDefaultGateWay->setFixedHeight(kFieldHeight);
}

void CNetIpv6Config::createLayout()
{
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(10);
    outer->setContentsMargins(40, 40, 20, 20);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->addWidget(labelLinkAddress, 0, 0);
    grid->addWidget(labelLinkAddress_2, 0, 1, 1, 3);
    grid->addWidget(labelIpv6Address, 1, 0);
    grid->addWidget(lineEditIpv6Address, 1, 1);
    grid->addWidget(labelDelimiter, 1, 2);
    grid->addWidget(lineEditEffctive, 1, 3);
    grid->addWidget(labelDefaultGateWay, 2, 0);
    grid->addWidget(lineEditDefaultGateWay, 2, 1);
    outer->addLayout(grid, 0, 0);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

void CNetIpv6Config::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateIpv6Config";
    setControlsEnabled(ok != 0);
    lineEditIpv6Address->setText(textAt(kAddress, kTextWidth));
    lineEditEffctive->setText(QString::number(int32At(kPrefixLength)));
    lineEditDefaultGateWay->setText(textAt(kGateway, kTextWidth));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The texts are stored cut to their fields: no address is that long, so a
// cut text fails the checks that follow.
void CNetIpv6Config::onSaveConfig()
{
    setInt32At(kPrefixLength, lineEditEffctive->text().toInt());
    setTextAt(kAddress, kTextWidth, lineEditIpv6Address->text());
    setTextAt(kGateway, kTextWidth, lineEditDefaultGateWay->text());
    char address[kHexSize] = {};
    if (!CGlobalLogic::ipv6ToHexString(address, textAt(kAddress, kTextWidth).toUtf8().constData())) {
        FancyMessageBox::showMessage(tr("IPv6 invalid"));
        return;
    }
    char gateway[kHexSize] = {};
    if (!CGlobalLogic::ipv6ToHexString(gateway, textAt(kGateway, kTextWidth).toUtf8().constData())) {
        FancyMessageBox::showMessage(tr("Gateway invalid"));
        return;
    }
    if (int32At(kPrefixLength) > CGlobalLogic::getIpv6PrefixLength(address, gateway)) {
        FancyMessageBox::showMessage(tr("Set prefix error"));
        return;
    }
    CConfigPageBase::onSaveConfig();
}
