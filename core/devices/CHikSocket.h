#pragma once

#include "CSocketEventRelay.h"

#include <QMutex>
#include <QThreadPool>
#include <map>

namespace tavrin {

// The connector of Hikvision devices (vendor 2) over their network SDK:
// login, live streams (the 40-byte stream header, then the video), key
// frames, record search and reboot; every other call answers
// TAVRIN_ERR_NOT_SUPPORTED.
class CHikSocket : public ISocketInterFace
{
public:
    // The SDK counts user ids from 0; login handles of this connector are
    // moved above the other connectors' so a handle names one device.
    static constexpr long LoginHandleBase = 0x20000000;

    static CHikSocket *Instance();

    void init(ISocketEventSink *sink);
    void detachSink(ISocketEventSink *sink);
    void cleanup();

    int mapError(int sdkCode) const override;
    static bool hasMapping(int sdkCode);
    void notifyLost(int userId);

    long ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out) override;
    bool DisconnectDevice(long login) override;
    long ConnectChanel(long login, int channel, int streamType, uintptr_t window, SocketDataCallback onData,
                       void *user) override;
    int DisconnectChanel(long stream, long login, int channel) override;
    int MakeKeyFrame(long login, int channel, int streamType) override;
    int FindRecordFile(RecordSearchCondition condition, RecordSearchCallback callback, void *user) override;
    int Reboot(long login) override;

private:
    CHikSocket();
    static constexpr int SearchWorkers = 16;
    int failWithLastError();
    int startChannel(long login) const;

    CSocketEventRelay m_events{this};
    QThreadPool m_searchPool;
    mutable QMutex m_mutex;
    std::map<long, int> m_startChannels; // by login handle
};

} // namespace tavrin
