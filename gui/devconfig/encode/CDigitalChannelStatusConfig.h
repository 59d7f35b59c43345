#pragma once

#include "CConfigPageBase.h"

// The page of the states of the digital channels (read only): command 70, SDK_NetDecorderChnStatusAll (13696 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CDigitalChannelStatusConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 70;
    static constexpr int kRecordSize = 13696;

    explicit CDigitalChannelStatusConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
