#pragma once

// What the lighting page tests share: a transport that captures the page's
// requests (from any thread) and answers none, answers fed through the
// gateway's host callback as the core library delivers them, and fixture
// records with every byte set, so a field written at the wrong place shows.
#include "BallastRecords.h"
#include "CDeviceConfigTransport.h"
#include "CGlobalLogic.h"
#include "FancyMessageBox.h"
#include "RecordBytes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSemaphore>
#include <cstring>
#include <type_traits>

class CapturingTransport : public CDeviceConfigTransport
{
public:
    struct Request
    {
        long device;
        int channel;
        int command;
        QByteArray bytes; // what the buffer held when the page called
    };

    void addDevice(const Tavrin_DeviceInfo &record) { m_devices.insert(record.ID, record); }
    // Status reads wait in the call until released (a slow controller).
    void holdStatusReads(bool hold) { m_holdStatus = hold; }
    void releaseStatusRead() { m_statusGate.release(); }

    QList<Request> reads(int command) const
    {
        QMutexLocker lock(&m_mutex);
        QList<Request> found;
        for (const Request &request : m_reads)
            if (request.command == command)
                found << request;
        return found;
    }
    QList<Request> saves() const
    {
        QMutexLocker lock(&m_mutex);
        return m_saves;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_reads.clear();
        m_saves.clear();
    }

    int getDeviceInfo(long device, Tavrin_DeviceInfo *info) override
    {
        if (!m_devices.contains(device))
            return 0;
        *info = m_devices.value(device);
        return 1;
    }
    int getDeviceConfig(long device, int channel, int command, char *buffer, int length, int) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_reads.append({device, channel, command, QByteArray(buffer, length)});
        }
        if (command == kBallastStatusCommand && m_holdStatus)
            m_statusGate.acquire();
        return 1;
    }
    int setDeviceConfig(long device, int channel, int command, const char *data, int length) override
    {
        QMutexLocker lock(&m_mutex);
        m_saves.append({device, channel, command, QByteArray(data, length)});
        return 1;
    }

private:
    mutable QMutex m_mutex;
    QList<Request> m_reads;
    QList<Request> m_saves;
    QMap<long, Tavrin_DeviceInfo> m_devices;
    std::atomic<bool> m_holdStatus{false};
    QSemaphore m_statusGate;
};

namespace LightingTest {

// A read answer as the core library reports it: class 4, subtype 0.
inline void answerRead(long device, int command, const QByteArray &bytes, int result)
{
    CGlobalLogic::clientCallback(4, 0, int(device), kBallastAllChannels, command,
                                 reinterpret_cast<intptr_t>(bytes.constData()), bytes.size(), result,
                                 CGlobalLogic::Instance());
}

// A write answer: class 4, subtype 1, the result in the fourth value.
inline void answerWrite(long device, int command, int result)
{
    CGlobalLogic::clientCallback(4, 1, int(device), kBallastAllChannels, command, result, 0, 0,
                                 CGlobalLogic::Instance());
}

// The fixtures below fill whole records with a byte pattern first.
static_assert(std::is_trivially_copyable_v<Tavrin_EBM_Cfg> && std::is_trivially_copyable_v<Tavrin_EBM_CfgAll>
                  && std::is_trivially_copyable_v<Tavrin_EBMSensorInfo>,
              "the lighting records are plain bytes");

// A channel record: on 18:30, off 06:15, gears 100/75/50/20, 75 % power.
inline Tavrin_EBM_Cfg channelFixture(int index, int32_t mode)
{
    Tavrin_EBM_Cfg channel;
    // The pattern replaces the record's initialisers on purpose: reserved bytes
    // stand out (the record is plain bytes, trivially copyable).
    std::memset(static_cast<void *>(&channel), 0x40 + index, sizeof channel);
    std::memset(channel.name, 0, sizeof channel.name);
    std::strcpy(channel.name, QByteArray("Lamp ").append(char('1' + index)).constData());
    channel.onHour = 18;
    channel.onMinute = 30;
    channel.offHour = 6;
    channel.offMinute = 15;
    channel.statusCode = 0;
    channel.mode = mode;
    channel.tempSetpoint = 55;
    channel.illumSetpoint = 800;
    channel.gearA = 100;
    channel.gearB = 75;
    channel.gearC = 50;
    channel.gearD = 20;
    channel.power = 7500;
    channel.tempModel = 1;
    channel.illumModel = 2;
    return channel;
}

// A configuration with its clock at 2026-01-05 08:30 and version "1", "2", "3".
inline Tavrin_EBM_CfgAll configurationFixture()
{
    Tavrin_EBM_CfgAll all;
    std::memset(static_cast<void *>(&all), 0x5a, sizeof all); // every byte not set below stands out
    all.clockYear = 26;
    all.clockMonth = 1;
    all.clockDay = 5;
    all.clockHour = 8;
    all.clockMinute = 30;
    all.version[0] = '1';
    all.version[1] = '2';
    all.version[2] = '3';
    all.channelIndex = -1;
    all.requestFlag = 1;
    const int32_t modes[kBallastChannelCount] = {6, 2, 9, 1};
    for (int index = 0; index < kBallastChannelCount; ++index)
        all.channels[index] = channelFixture(index, modes[index]);
    return all;
}

inline Tavrin_EBMSensorInfo statusFixture()
{
    Tavrin_EBMSensorInfo status;
    std::memset(static_cast<void *>(&status), 0x33, sizeof status); // every byte not set below stands out
    status.illum1 = 420;
    status.illum2 = 380;
    status.temp1 = 21;
    status.temp2 = 23;
    status.humidity = 56;
    status.rs485Ok = 1;
    for (int index = 0; index < kBallastChannelCount; ++index) {
        status.mode[index] = 6;
        status.power[index] = 5000;
        status.statusCode[index] = 0;
        status.onTime[index] = 1830;
        status.offTime[index] = 615;
        status.tempSetpoint[index] = 55;
        status.illumSetpoint[index] = 800;
    }
    status.clockYear = 26;
    status.clockMonth = 1;
    status.clockDay = 5;
    status.clockHour = 8;
    status.clockMinute = 31;
    return status;
}

inline QString toast() { return FancyMessageBox::Instance()->text(); }

} // namespace LightingTest
