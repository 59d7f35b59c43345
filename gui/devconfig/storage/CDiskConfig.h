#pragma once

#include "CConfigPageBase.h"

// The page of the disks and partitions: command 36, STORAGEDEVICEINFO_CONFIG (5224 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CDiskConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 36;
    static constexpr int kRecordSize = 5224;

    explicit CDiskConfig(QWidget *parent);

    bool hasForm() const override { return false; }

signals:
    void getConfigByRefush(int cmd, char *buffer, int length);

public slots:
    void onUpdateSaveOpertionStorageInfoResult(long device, int channel, int cmd, int result);

private:
    char *m_record = nullptr;
};
