#pragma once

#include "CConfigPageBase.h"

// The page of the record plan of a channel: command 37, RECORDSETTING_CONFIG (1372 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CRecordConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 37;
    static constexpr int kRecordSize = 1372;

    explicit CRecordConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
