#pragma once

#include "CConfigPageBase.h"

// The page of the device users and groups: command 54, _USER_MANAGE_INFO (721972 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CUserManagerConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 54;
    static constexpr int kRecordSize = 721972;

    explicit CUserManagerConfig(QWidget *parent);

    bool hasForm() const override { return false; }

public slots:
    void onUpdateUserManagerResult(long device, int channel, int cmd, int result);
    void onUpdateUserManagerInfo(long device, int channel, int cmd, const QByteArray &data, int length);

private:
    char *m_record = nullptr;
};
