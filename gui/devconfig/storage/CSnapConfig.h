#pragma once

#include "CConfigPageBase.h"

// The page of the snapshot plan of a channel: command 38, SDK_SnapshotConfig (1356 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CSnapConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 38;
    static constexpr int kRecordSize = 1356;

    explicit CSnapConfig(QWidget *parent);

    bool hasForm() const override { return false; }

private:
    char *m_record = nullptr;
};
