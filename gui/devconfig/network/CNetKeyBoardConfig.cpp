#include "CNetKeyBoardConfig.h"

#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <algorithm>

namespace {

// NET_KEYBOARD_CONFIG_INFO: the switch, the chosen transfer protocol (7
// bytes), port, the chosen keyboard protocol (32 bytes), address, then the
// offered lists: a count and 32 names of 32 bytes each. Bytes after a
// chosen name's terminator go back as the device sent them.
constexpr int kEnabled = 0;
constexpr int kTransfer = 1;
constexpr int kTransferWidth = 7;
constexpr int kPort = 8;
constexpr int kProtocol = 12;
constexpr int kProtocolWidth = 32;
constexpr int kAddress = 44;
constexpr int kTransferCount = 48;
constexpr int kTransferNames = 52;
constexpr int kProtocolCount = 1076;
constexpr int kProtocolNames = 1080;
constexpr int kNameWidth = 32;
constexpr int kBoxWidth = 150;
constexpr TextField::Encoding kEncoding = TextField::Encoding::Local8Bit;

} // namespace

CNetKeyBoardConfig::CNetKeyBoardConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetKeyBoardConfig"));
    resize(533, 308);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBox, &QCheckBox::stateChanged, this, &CNetKeyBoardConfig::onStateChanged);
}

void CNetKeyBoardConfig::createWidgets()
{
    checkBox = namedChild<QCheckBox>("checkBox", tr("Enable"));
    labelTransferPro = namedChild<QLabel>("labelTransferPro", tr("TransferPro"));
    comboBoxTransferPro = new QComboBox(this);
    comboBoxTransferPro->setObjectName(QStringLiteral("comboBoxTransferPro"));
    labelHostPort = namedChild<QLabel>("labelHostPort", tr("Port"));
    lineEditHostPort = namedChild<QLineEdit>("lineEditHostPort", QString());
    labelProtocol = namedChild<QLabel>("labelProtocol", tr("Protocol"));
    comboBoxProtocol = new QComboBox(this);
    comboBoxProtocol->setObjectName(QStringLiteral("comboBoxProtocol"));
    labelAddress = namedChild<QLabel>("labelAddress", tr("Address"));
    lineEditAddress = namedChild<QLineEdit>("lineEditAddress", QString());
    for (QWidget *box : std::initializer_list<QWidget *>{comboBoxTransferPro, lineEditHostPort, comboBoxProtocol,
                                                         lineEditAddress})
        box->setMaximumWidth(kBoxWidth);
}

void CNetKeyBoardConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(40, 40, 9, 9);
    grid->setVerticalSpacing(15);
    grid->addWidget(checkBox, 0, 0);
    grid->addWidget(labelTransferPro, 1, 0);
    grid->addWidget(comboBoxTransferPro, 1, 1);
    grid->addWidget(labelHostPort, 2, 0);
    grid->addWidget(lineEditHostPort, 2, 1);
    grid->addWidget(labelProtocol, 3, 0);
    grid->addWidget(comboBoxProtocol, 3, 1);
    grid->addWidget(labelAddress, 4, 0);
    grid->addWidget(lineEditAddress, 4, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
}

void CNetKeyBoardConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update NetKeyBoardConfig";
    setControlsEnabled(ok != 0);
    checkBox->setChecked(flagAt(kEnabled));
    lineEditHostPort->setText(QString::number(int32At(kPort)));
    lineEditAddress->setText(QString::number(int32At(kAddress)));
    fillOffered(comboBoxTransferPro, kTransferCount, kTransferNames, kTransfer, kTransferWidth);
    fillOffered(comboBoxProtocol, kProtocolCount, kProtocolNames, kProtocol, kProtocolWidth);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The record holds 32 names of each kind: a larger count reads 32 and a
// negative one none, so no name is read from past its list.
void CNetKeyBoardConfig::fillOffered(QComboBox *list, int countOffset, int namesOffset, int chosenOffset,
                                     int chosenWidth)
{
    list->clear();
    const int count = std::clamp(int32At(countOffset), 0, int(kMaxProtocols));
    for (int i = 0; i < count; ++i)
        list->addItem(textAt(namesOffset + kNameWidth * i, kNameWidth, kEncoding));
    list->setCurrentIndex(list->findText(textAt(chosenOffset, chosenWidth, kEncoding), Qt::MatchExactly
                                                                                           | Qt::MatchCaseSensitive));
}

void CNetKeyBoardConfig::onStateChanged(int state)
{
    for (QWidget *box : std::initializer_list<QWidget *>{comboBoxTransferPro, lineEditHostPort, comboBoxProtocol,
                                                         lineEditAddress})
        box->setEnabled(state == Qt::Checked);
}

void CNetKeyBoardConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBox->isChecked());
    setInt32At(kPort, lineEditHostPort->text().toInt());
    setInt32At(kAddress, lineEditAddress->text().toInt());
    setTextAt(kTransfer, kTransferWidth, comboBoxTransferPro->currentText(), TextField::Tail::Kept, kEncoding);
    setTextAt(kProtocol, kProtocolWidth, comboBoxProtocol->currentText(), TextField::Tail::Kept, kEncoding);
    CConfigPageBase::onSaveConfig();
}
