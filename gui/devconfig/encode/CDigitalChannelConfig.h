#pragma once

#include "CConfigPageBase.h"

// The page of the digital channels and their remote sources: command 63, DIGIT_CHANNEL_CONFIG_INFO (1239336 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CDigitalChannelConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 63;
    static constexpr int kRecordSize = 1239336;

    explicit CDigitalChannelConfig(QWidget *parent);

    bool hasForm() const override { return false; }

signals:
    void updateDigRemoteChannelConfig(long device, int channel, int cmd, const QByteArray &data, int result);
    void updateDigRemoteChannelSearchDevice(long device, int channel, int cmd, const QByteArray &data, int result, int form);
    void updateDigitalChannelModifyDeviceIP(long device, int channel, int cmd, int result);

private:
    char *m_record = nullptr;
};
