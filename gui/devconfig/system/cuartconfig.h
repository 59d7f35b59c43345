#pragma once

#include "CConfigPageBase.h"

// The page of the serial port settings: command 67, UART_CONFIG_INFO (3308 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class cuartconfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 67;
    static constexpr int kRecordSize = 3308;

    explicit cuartconfig(QWidget *parent);

signals:
    void returnToMainPanel();

private:
    char *m_record = nullptr;
};
