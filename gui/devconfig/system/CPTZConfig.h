#pragma once

#include "CConfigPageBase.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class SerialLineCombos;

// The PTZ page of a channel: its PTZ port and its RS485 port, each with a
// protocol from the device's own list, the head's address and the line
// settings (command 44, PTZ_CONFIG_INFO, 17172 bytes). Only the bound
// channel's two entries are shown and written; the record holds entries for
// channels 0 to 63, and a page bound to another channel touches none.
class CPTZConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 44;
    static constexpr int kRecordSize = 17172;
    static constexpr int kChannelEntries = 64;

    explicit CPTZConfig(QWidget *parent);
    ~CPTZConfig() override;

    // The two columns: PTZ port (suffix "") and RS485 port (suffix "485").
    struct PortColumn
    {
        QComboBox *protocol = nullptr;
        QLineEdit *address = nullptr;
        std::unique_ptr<SerialLineCombos> line;
        int entries = 0;     // offset of channel 0's entry
        int nameCount = 0;   // offset of the protocol count
        int names = 0;       // offset of the protocol names
    };
    PortColumn ptz;
    PortColumn rs485;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onAddressChanged(const QString &text);
    void onAddress485Changed(const QString &text);

private:
    void createColumn(PortColumn &column, const QString &suffix);
    void createLayout();
    void showColumn(PortColumn &column, int entry);
    void saveColumn(const PortColumn &column, int entry);
    // The bound channel's entry offset from an array's start, or -1.
    int entryOffset(const PortColumn &column) const;

    char *m_record = nullptr;
};
