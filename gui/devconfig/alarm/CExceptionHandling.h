#pragma once

#include "CConfigPageBase.h"

// The page of the exception alarms: command 46, ABNORMAL_ALARM_CONFIG_INFO (12848 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CExceptionHandling : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 46;
    static constexpr int kRecordSize = 12848;

    explicit CExceptionHandling(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
