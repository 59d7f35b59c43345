#include "cuartconfig.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <algorithm>
#include <iterator>

namespace {

// UART_CONFIG_INFO: integers are 32-bit little-endian, texts 32 bytes.
constexpr int kFunctionName = 0;
constexpr int kDataBits = 36;
constexpr int kStopBits = 40;
constexpr int kParity = 44;
constexpr int kBaudRate = 48;
constexpr int kFunctionCount = 104;
constexpr int kFunctionNames = 108;
constexpr int kNameWidth = 32;
constexpr int kMaxFunctions = 100; // the record holds no more names

constexpr int kFirstDataBits = 5;
constexpr int kFirstStopBits = 1;
constexpr int kComboWidth = 100;
constexpr int kColumnSpacing = 15;

const int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

QComboBox *combo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(kComboWidth);
    box->addItems(items);
    return box;
}

// The index of a stored value counted from first, or -1 (no selection).
int indexFrom(int stored, int first, const QComboBox *box)
{
    const int index = stored - first;
    return index >= 0 && index < box->count() ? index : -1;
}

} // namespace

cuartconfig::cuartconfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_cuartconfig"));
    resize(639, 465);
    createWidgets();
    createLayout();
}

void cuartconfig::createWidgets()
{
    label = namedChild<QLabel>("label", tr("Function"));
    label_3 = namedChild<QLabel>("label_3", tr("Baudrate"));
    label_4 = namedChild<QLabel>("label_4", tr("Data Bits"));
    label_5 = namedChild<QLabel>("label_5", tr("Stop Bits"));
    label_6 = namedChild<QLabel>("label_6", tr("Parity"));
    comboBoxFunction = combo(this, "comboBoxFunction",
                             {tr("None"), tr("GPS"), tr("General"), tr("Ranging"), tr("Transparent")});
    QStringList rates;
    for (int rate : kBaudRates)
        rates << QString::number(rate);
    comboBoxBaudRate = combo(this, "comboBoxBaudRate", rates);
    comboBoxDataBits = combo(this, "comboBoxDataBits", {"5", "6", "7", "8"});
    comboBoxStopBits = combo(this, "comboBoxStopBits", {"1", "2"});
    comboBoxPartity = combo(this, "comboBoxPartity", {tr("None"), tr("Odd"), tr("Even"), tr("Mark"), tr("Space")});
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
    qDebug() << "update UartConfig";
    setControlsEnabled(ok != 0);
    showFunctions();
    showBaudRate();
    comboBoxPartity->setCurrentIndex(indexFrom(int32At(kParity), 0, comboBoxPartity));
    comboBoxDataBits->setCurrentIndex(indexFrom(int32At(kDataBits), kFirstDataBits, comboBoxDataBits));
    comboBoxStopBits->setCurrentIndex(indexFrom(int32At(kStopBits), kFirstStopBits, comboBoxStopBits));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The device's own list of functions, with its current one selected; a
// later equal name wins.
void cuartconfig::showFunctions()
{
    comboBoxFunction->clear();
    const QString current = textAt(kFunctionName, kNameWidth);
    const int count = std::clamp(int32At(kFunctionCount), 0, kMaxFunctions);
    int selected = -1;
    for (int i = 0; i < count; ++i) {
        const QString name = textAt(kFunctionNames + kNameWidth * i, kNameWidth);
        comboBoxFunction->addItem(name);
        if (name == current)
            selected = i;
    }
    comboBoxFunction->setCurrentIndex(selected);
}

void cuartconfig::showBaudRate()
{
    const int stored = int32At(kBaudRate);
    const int *found = std::find(std::begin(kBaudRates), std::end(kBaudRates), stored);
    comboBoxBaudRate->setCurrentIndex(found == std::end(kBaudRates) ? -1 : int(found - std::begin(kBaudRates)));
}

// A combo left without a selection (a value the lists do not hold) keeps
// the device's own value: writing 0, 4, -1 or an empty name instead would
// change a setting the operator never touched.
void cuartconfig::onSaveConfig()
{
    saveFunction();
    if (comboBoxBaudRate->currentIndex() >= 0)
        setInt32At(kBaudRate, comboBoxBaudRate->currentText().toInt());
    if (comboBoxDataBits->currentIndex() >= 0)
        setInt32At(kDataBits, comboBoxDataBits->currentIndex() + kFirstDataBits);
    if (comboBoxStopBits->currentIndex() >= 0)
        setInt32At(kStopBits, comboBoxStopBits->currentIndex() + kFirstStopBits);
    if (comboBoxPartity->currentIndex() >= 0)
        setInt32At(kParity, comboBoxPartity->currentIndex());
    CConfigPageBase::onSaveConfig();
}

void cuartconfig::saveFunction()
{
    if (comboBoxFunction->currentIndex() >= 0)
        setTextAt(kFunctionName, kNameWidth, comboBoxFunction->currentText());
}
