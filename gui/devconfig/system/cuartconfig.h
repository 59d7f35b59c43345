#pragma once

#include "CConfigPageBase.h"

#include <memory>

class QComboBox;
class QLabel;
class SerialLineCombos;

// The serial port page: the port's function, baud rate, data bits, stop
// bits and parity (command 67, UART_CONFIG_INFO, 3308 bytes). The model of a
// configuration page: the form, one conversion from the record to the
// controls and one back; the base does the rest.
class cuartconfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 67;
    static constexpr int kRecordSize = 3308;

    explicit cuartconfig(QWidget *parent);
    ~cuartconfig() override;

    QComboBox *comboBoxFunction = nullptr;
    QComboBox *comboBoxBaudRate = nullptr;
    QComboBox *comboBoxDataBits = nullptr;
    QComboBox *comboBoxStopBits = nullptr;
    QComboBox *comboBoxPartity = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;

private:
    void createWidgets();
    void createLayout();

    QLabel *label = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_6 = nullptr;
    std::unique_ptr<SerialLineCombos> m_line;
    char *m_record = nullptr;
};
