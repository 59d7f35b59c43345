#pragma once

#include "CConfigPageBase.h"

// The page of the general system settings: command 39, GENERAL_CONFIG_INFO (8812 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CSystemConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 39;
    static constexpr int kRecordSize = 8812;

    explicit CSystemConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
