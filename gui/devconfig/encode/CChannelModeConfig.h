#pragma once

#include "CConfigPageBase.h"

// The page of the channel mode of a recorder: command 71, CHANNEL_MODE_CONFIG (4696 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CChannelModeConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 71;
    static constexpr int kRecordSize = 4696;

    explicit CChannelModeConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
