#pragma once

#include "CConfigPageBase.h"

// The page of the face motion detection of a channel: command 344, FACEMOTION_CHECK_ALARM_CONFIG_INFO (2596 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CFaceMotionDetectConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 344;
    static constexpr int kRecordSize = 2596;

    explicit CFaceMotionDetectConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
