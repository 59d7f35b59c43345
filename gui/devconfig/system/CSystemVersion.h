#pragma once

#include "CConfigPageBase.h"

// The page of the device information (read only): command 1, SYSTEM_VIRSION_INFO (1076 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CSystemVersion : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 1;
    static constexpr int kRecordSize = 1076;

    explicit CSystemVersion(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
