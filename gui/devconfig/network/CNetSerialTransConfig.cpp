#include "CNetSerialTransConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// NET_SERIAL_TRANS_CONFIG_INFO: the switch, the interface and transport as
// list positions, the server name (64 bytes that a name may fill with no
// terminator) and the host port. Bytes 1-3 and 80-83 go back as read.
constexpr int kEnabled = 0;
constexpr int kInterface = 4;
constexpr int kTransport = 8;
constexpr int kServerName = 12;
constexpr int kNameWidth = 64;
constexpr int kPort = 76;
constexpr int kNarrowWidth = 80;
constexpr int kNameBoxWidth = 140;

int positionOf(const QComboBox *list, int value)
{
    return value >= 0 && value < list->count() ? value : -1;
}

} // namespace

CNetSerialTransConfig::CNetSerialTransConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetSerialTransConfig"));
    resize(433, 352);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    comboBoxFunc->addItems({tr("RS485"), tr("RS232")});
    comboBoxType->addItems({tr("TCP"), tr("UDP")});
    lineEditPort->setValidator(new QIntValidator(1, 65535, lineEditPort));
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetSerialTransConfig::onCheckEnabledChanged);
}

void CNetSerialTransConfig::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    label = namedChild<QLabel>("label", tr("TransFunction"));
    comboBoxFunc = new QComboBox(this);
    comboBoxFunc->setObjectName(QStringLiteral("comboBoxFunc"));
    comboBoxFunc->setFixedWidth(kNarrowWidth);
    label_2 = namedChild<QLabel>("label_2", tr("Prototype"));
    comboBoxType = new QComboBox(this);
    comboBoxType->setObjectName(QStringLiteral("comboBoxType"));
    comboBoxType->setFixedWidth(kNarrowWidth);
    label_3 = namedChild<QLabel>("label_3", tr("ServerName"));
    lineEditName = namedChild<QLineEdit>("lineEditName", QString());
    lineEditName->setFixedWidth(kNameBoxWidth);
    label_4 = namedChild<QLabel>("label_4", tr("HostPort"));
    lineEditPort = namedChild<QLineEdit>("lineEditPort", QString());
    lineEditPort->setFixedWidth(kNarrowWidth);
}

void CNetSerialTransConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(40, 40, 9, 9);
    grid->setVerticalSpacing(15);
    grid->addWidget(checkBoxEnable, 0, 0);
    grid->addWidget(label, 1, 0);
    grid->addWidget(comboBoxFunc, 1, 1);
    grid->addWidget(label_2, 2, 0);
    grid->addWidget(comboBoxType, 2, 1);
    grid->addWidget(label_3, 3, 0);
    grid->addWidget(lineEditName, 3, 1);
    grid->addWidget(label_4, 4, 0);
    grid->addWidget(lineEditPort, 4, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
}

void CNetSerialTransConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    comboBoxFunc->setCurrentIndex(positionOf(comboBoxFunc, int32At(kInterface)));
    comboBoxType->setCurrentIndex(positionOf(comboBoxType, int32At(kTransport)));
    lineEditName->setText(textAt(kServerName, kNameWidth, TextField::Encoding::Local8Bit));
    lineEditPort->setText(QString::number(int32At(kPort)));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetSerialTransConfig::onCheckEnabledChanged(int state)
{
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != checkBoxEnable && child != overlay())
            child->setEnabled(state == Qt::Checked);
}

void CNetSerialTransConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    setInt32At(kInterface, comboBoxFunc->currentIndex());
    setInt32At(kTransport, comboBoxType->currentIndex());
    setInt32At(kPort, lineEditPort->text().toInt());
    setTextAt(kServerName, kNameWidth, lineEditName->text(), TextField::Tail::FullWidth,
              TextField::Encoding::Local8Bit);
    CConfigPageBase::onSaveConfig();
}
