#pragma once

#include "CConfigPageBase.h"

// The page of the alarm inputs: command 50, ALARM_IN_CONFIG_INFO (166692 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CAlarmInputConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 50;
    static constexpr int kRecordSize = 166692;

    explicit CAlarmInputConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
