#pragma once

#include "CConfigPageBase.h"

// The page of the alarm outputs: command 51, ALARM_OUT_CONFIG_INFO (528 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CAlarmOutputConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 51;
    static constexpr int kRecordSize = 528;

    explicit CAlarmOutputConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
