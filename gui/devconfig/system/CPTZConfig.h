#pragma once

#include "CConfigPageBase.h"

// The page of the PTZ and RS485 port settings of a channel: command 44, PTZ_CONFIG_INFO (17172 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CPTZConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 44;
    static constexpr int kRecordSize = 17172;

    explicit CPTZConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
