#include "cuartconfig.h"

#include "DeviceValueItem.h"
#include "GuiLogging.h"
#include "SerialLineCombos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace {

// UART_CONFIG_INFO: integers are 32-bit little-endian, texts 32 bytes.
constexpr int kFunctionName = 0;
constexpr int kLineSettings = 36; // data bits, stop bits, parity, baud rate
constexpr int kFunctionCount = 104;
constexpr int kFunctionNames = 108;
constexpr int kNameWidth = 32;

constexpr int kComboWidth = 100;
constexpr int kColumnSpacing = 15;

} // namespace

cuartconfig::cuartconfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_cuartconfig"));
    resize(639, 465);
    createWidgets();
    createLayout();
}

cuartconfig::~cuartconfig() = default;

void cuartconfig::createWidgets()
{
    label = namedChild<QLabel>("label", tr("Function"));
    label_3 = namedChild<QLabel>("label_3", tr("Baudrate"));
    label_4 = namedChild<QLabel>("label_4", tr("Data Bits"));
    label_5 = namedChild<QLabel>("label_5", tr("Stop Bits"));
    label_6 = namedChild<QLabel>("label_6", tr("Parity"));
    comboBoxFunction = new QComboBox(this);
    comboBoxFunction->setObjectName(QStringLiteral("comboBoxFunction"));
    comboBoxFunction->setFixedWidth(kComboWidth);
    comboBoxFunction->addItems({tr("None"), tr("GPS"), tr("General"), tr("Ranging"), tr("Transparent")});
    m_line = std::make_unique<SerialLineCombos>(this, QString(), kComboWidth);
    comboBoxBaudRate = m_line->baudRate;
    comboBoxDataBits = m_line->dataBits;
    comboBoxStopBits = m_line->stopBits;
    comboBoxPartity = m_line->parity;
}

void cuartconfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(20, margins.top(), margins.right(), margins.bottom());
    grid->setHorizontalSpacing(kColumnSpacing);
    grid->setVerticalSpacing(20);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    const QList<QPair<QLabel *, QComboBox *>> rows = {{label, comboBoxFunction},
                                                       {label_3, comboBoxBaudRate},
                                                       {label_4, comboBoxDataBits},
                                                       {label_5, comboBoxStopBits},
                                                       {label_6, comboBoxPartity}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows[row].first, row + 1, 0);
        grid->addWidget(rows[row].second, row + 1, 1);
    }
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    QHBoxLayout *buttons = createButtonRow(QStringLiteral("CommonToolButton"));
    buttons->setSpacing(kColumnSpacing);
    grid->addLayout(buttons, 7, 0, 1, 3);
}

void cuartconfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update UartConfig";
    setControlsEnabled(ok != 0);
    showDeviceNames(comboBoxFunction, buffer(), length(), kFunctionCount, kFunctionNames,
                    textAt(kFunctionName, kNameWidth));
    m_line->load(buffer(), length(), kLineSettings);
    if (ok == 0)
        DeviceValueItem::removeAll(this); // the zeros of a failed read are no device value
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// A combo left without a selection (a value the lists do not hold) keeps
// the device's own value: writing 0, 4, -1 or an empty name instead would
// change a setting the operator never touched.
void cuartconfig::onSaveConfig()
{
    saveSelectedName(comboBoxFunction, buffer(), length(), kFunctionName);
    m_line->save(buffer(), length(), kLineSettings);
    CConfigPageBase::onSaveConfig();
}
