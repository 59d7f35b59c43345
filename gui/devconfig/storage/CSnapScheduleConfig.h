#pragma once

#include "CConfigPageBase.h"

// The page of the timed snapshot schedule: command 252, SNAPSCHDULE_CONFIG (591112 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CSnapScheduleConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 252;
    static constexpr int kRecordSize = 591112;

    explicit CSnapScheduleConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
