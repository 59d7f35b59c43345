#include "SerialLineCombos.h"

#include "DeviceValueItem.h"
#include "RecordField.h"

#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace {

// Field order from the data bits on: data bits, stop bits, parity, baud rate.
constexpr int kDataBits = 0;
constexpr int kStopBits = 4;
constexpr int kParity = 8;
constexpr int kBaudRate = 12;
constexpr int kFirstDataBits = 5;
constexpr int kFirstStopBits = 1;

constexpr int kNameWidth = 32;
constexpr int kMaxNames = 100; // the records hold no more names

const int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

QComboBox *combo(QWidget *parent, const QString &name, int width, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    box->addItems(items);
    return box;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("SerialLineCombos", text);
}

} // namespace

void selectIndexOrNone(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

SerialLineCombos::SerialLineCombos(QWidget *parent, const QString &suffix, int width)
{
    QStringList rates;
    for (int rate : kBaudRates)
        rates << QString::number(rate);
    baudRate = combo(parent, "comboBoxBaudRate" + suffix, width, rates);
    dataBits = combo(parent, "comboBoxDataBits" + suffix, width, {"5", "6", "7", "8"});
    stopBits = combo(parent, "comboBoxStopBits" + suffix, width, {"1", "2"});
    parity = combo(parent, "comboBoxPartity" + suffix, width,
                   {tr("None"), tr("Odd"), tr("Even"), tr("Mark"), tr("Space")});
}

void SerialLineCombos::load(const char *record, int size, int offset)
{
    const int rate = RecordField::int32At(record, size, offset + kBaudRate);
    const int *found = std::find(std::begin(kBaudRates), std::end(kBaudRates), rate);
    DeviceValueItem::selectIndex(baudRate, found == std::end(kBaudRates) ? -1 : int(found - std::begin(kBaudRates)),
                                 QString::number(rate));
    const struct
    {
        QComboBox *box;
        int field;
        int first;
    } indexed[] = {{dataBits, kDataBits, kFirstDataBits}, {stopBits, kStopBits, kFirstStopBits}, {parity, kParity, 0}};
    for (const auto &combo : indexed) {
        const int value = RecordField::int32At(record, size, offset + combo.field);
        DeviceValueItem::selectIndex(combo.box, value - combo.first, QString::number(value));
    }
}

void SerialLineCombos::clear()
{
    for (QComboBox *box : {baudRate, dataBits, stopBits, parity}) {
        DeviceValueItem::remove(box);
        box->setCurrentIndex(-1);
    }
}

void SerialLineCombos::save(char *record, int size, int offset) const
{
    if (!DeviceValueItem::keepsStored(baudRate))
        RecordField::setInt32At(record, size, offset + kBaudRate, baudRate->currentText().toInt());
    if (!DeviceValueItem::keepsStored(dataBits))
        RecordField::setInt32At(record, size, offset + kDataBits, dataBits->currentIndex() + kFirstDataBits);
    if (!DeviceValueItem::keepsStored(stopBits))
        RecordField::setInt32At(record, size, offset + kStopBits, stopBits->currentIndex() + kFirstStopBits);
    if (!DeviceValueItem::keepsStored(parity))
        RecordField::setInt32At(record, size, offset + kParity, parity->currentIndex());
}

void showDeviceNames(QComboBox *box, const char *record, int size, int countOffset, int namesOffset,
                     const QString &current)
{
    box->clear();
    const int count = std::clamp(RecordField::int32At(record, size, countOffset), 0, kMaxNames);
    int selected = -1;
    for (int i = 0; i < count; ++i) {
        const QString name = RecordField::textAt(record, size, namesOffset + kNameWidth * i, kNameWidth);
        box->addItem(name);
        if (name == current)
            selected = i;
    }
    box->setCurrentIndex(selected);
    if (selected < 0 && !current.isEmpty())
        DeviceValueItem::add(box, current);
}

void saveSelectedName(const QComboBox *box, char *record, int size, int offset)
{
    if (!DeviceValueItem::keepsStored(box))
        RecordField::setTextAt(record, size, offset, kNameWidth, box->currentText());
}
