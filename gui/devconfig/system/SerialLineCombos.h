#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The line settings of a serial port as the serial-port and PTZ records
// hold them: four consecutive 32-bit fields (data bits, stop bits, parity,
// baud rate) and their four combos. A stored value outside a combo's list
// shows as the device's own item (DeviceValueItem), and the save then sends
// the field back as the device sent it.
class SerialLineCombos
{
public:
    // The combos, children of parent, named "comboBoxBaudRate" + suffix and
    // so on, each exactly width pixels wide.
    SerialLineCombos(QWidget *parent, const QString &suffix, int width);

    // Shows the fields at offset (data bits) to offset + 15 (baud rate).
    void load(const char *record, int size, int offset);
    // No selection in any of the four (nothing of the record to show).
    void clear();
    // Writes the selected values into the fields.
    void save(char *record, int size, int offset) const;

    QComboBox *baudRate = nullptr;
    QComboBox *dataBits = nullptr;
    QComboBox *stopBits = nullptr;
    QComboBox *parity = nullptr;
};

// Selects the index, or nothing when the list holds no such index.
void selectIndexOrNone(QComboBox *box, int index);

// The serial-port and PTZ records offer their functions or protocols as a
// count and up to 100 names of 32 bytes. Lists them and selects the last
// one equal to current; a current name the list lacks shows as the
// device's own item. An empty current (no entry to show) selects nothing.
void showDeviceNames(QComboBox *box, const char *record, int size, int countOffset, int namesOffset,
                     const QString &current);
// The selected name into the 32-byte field at offset; nothing without a
// selection or with the device's own item, so that a name the list lacked
// goes back as the device sent it.
void saveSelectedName(const QComboBox *box, char *record, int size, int offset);
