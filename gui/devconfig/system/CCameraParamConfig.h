#pragma once

#include "CConfigPageBase.h"

// The page of the camera parameters of a channel: command 45, CAMERA_PARAM_INFO (90872 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CCameraParamConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 45;
    static constexpr int kRecordSize = 90872;

    explicit CCameraParamConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
