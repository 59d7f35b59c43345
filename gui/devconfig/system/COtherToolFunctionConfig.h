#pragma once

#include "CConfigPageBase.h"

// The page of the maintenance, configuration export and import, and firmware upgrade: command 68, AUTOMAINTAIN_CONFIG and UPGRADE_CONFIG (3084 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class COtherToolFunctionConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 68;
    static constexpr int kRecordSize = 3084;

    explicit COtherToolFunctionConfig(QWidget *parent);

    bool hasForm() const override { return false; }

signals:
    // data: a firmware path of length bytes (mode 0) or the online version block (mode 1).
    void startUpgrade(const QByteArray &data, int length, int mode);

public slots:
    void onUpdateExportDeviceConfig(long device, int channel, int cmd, const QByteArray &data, int result);
    void onUpdateDeviceImportConfigResult(long device, int channel, int cmd, int result);

private:
    char *m_record = nullptr;
};
