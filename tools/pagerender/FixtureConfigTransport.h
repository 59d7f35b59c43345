#pragma once

// Fixture records for the device configuration pages: a transport that
// answers the container's reads from fixture records and captures its saves,
// and a builder that writes record fields at byte offsets. The page tests and
// the page-render tool put the transport in place of the gateway's, so a page
// runs the container's real reply rules without a device.
#include "CDeviceConfigTransport.h"
#include "RecordField.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QTimer>
#include <tuple>

// A record of a fixed size whose fields are written at byte offsets through
// the records' own field helpers (little-endian integers, zero-padded texts).
class RecordBuilder
{
public:
    explicit RecordBuilder(int size, char fill = 0) : m_bytes(size, fill) {}

    RecordBuilder &byte(int offset, int value)
    {
        RecordField::setByteAt(m_bytes, offset, quint8(value));
        return *this;
    }
    RecordBuilder &int32(int offset, qint32 value)
    {
        RecordField::setInt32At(m_bytes, offset, value);
        return *this;
    }
    // At most size - 1 bytes of the text, then zeros up to size.
    RecordBuilder &text(int offset, int size, const QByteArray &value)
    {
        RecordField::setTextAt(m_bytes, offset, size, value);
        return *this;
    }
    // Every byte a different value, so a field written at the wrong place shows.
    RecordBuilder &pattern()
    {
        for (int i = 0; i < m_bytes.size(); ++i)
            m_bytes[i] = char((i * 7 + 3) & 0xff);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Answers reads from fixtures (queued, like the gateway) and captures saves.
class FixtureConfigTransport : public CDeviceConfigTransport
{
public:
    struct Request
    {
        long device;
        int channel;
        int command;
        QByteArray bytes; // a save's bytes; empty for a read
        int extra;
    };

    // The device record the container and panel read for a device id.
    void addDevice(const Tavrin_DeviceInfo &record) { m_devices.insert(record.ID, record); }
    void removeDevice(long device) { m_devices.remove(device); }
    // The answer to a read of command for device and channel; result 1 unless given.
    void setRecord(long device, int channel, int command, const QByteArray &bytes, int result = 1)
    {
        m_records.insert(std::make_tuple(device, channel, command), Answer{bytes, result});
    }
    // The result of the next saves of a command (1 unless set).
    void setSaveResult(int command, int result) { m_saveResults.insert(command, result); }
    // Reads go unanswered while false (the test answers with reply()).
    void setAutoAnswer(bool on) { m_autoAnswer = on; }
    void setChannelAvailable(long device, int channel, bool available)
    {
        if (available)
            m_unavailable.remove({device, channel});
        else
            m_unavailable.insert({device, channel});
    }

    // A read reply exactly as the gateway delivers it.
    void reply(long device, int channel, int command, const QByteArray &bytes, int result)
    {
        emit deviceConfigUpdated(device, channel, command, bytes, int(bytes.size()), result);
    }
    void saved(long device, int channel, int command, int result) { emit deviceConfigSaved(device, channel, command, result); }

    // A bit-rate query of the encode page: its stream, the flag word of its
    // request block, and whether it was the frame-change query.
    struct BitRateQuery
    {
        int stream;
        int flagWord;
        bool byFrame;
    };

    QList<Request> reads;
    QList<BitRateQuery> bitRateQueries;
    QList<Request> saves;
    QList<long> reboots;
    // PTZ commands as the container sent them.
    struct PtzOrder
    {
        long device;
        int channel;
        int command;
        int value;
        int speed;
    };
    QList<PtzOrder> ptzOrders;
    // Upgrades as the container started them: the data and its mode.
    struct Upgrade
    {
        long device;
        QByteArray data;
        int mode;
    };
    QList<Upgrade> upgrades;
    int upgradeResult = 1; // what the next upgrade requests answer
    QList<long> decoderStatusRequests;

    int getDeviceInfo(long device, Tavrin_DeviceInfo *info) override
    {
        if (!m_devices.contains(device))
            return 0;
        *info = m_devices.value(device);
        return 1;
    }
    int getDeviceConfig(long device, int channel, int command, char *, int, int extra) override
    {
        reads.append({device, channel, command, QByteArray(), extra});
        if (!m_autoAnswer)
            return 1;
        const auto key = std::make_tuple(device, channel, command);
        const Answer answer = m_records.value(key, Answer{QByteArray(), -25});
        QTimer::singleShot(0, this, [=, this] { reply(device, channel, command, answer.bytes, answer.result); });
        return 1;
    }
    int setDeviceConfig(long device, int channel, int command, const char *data, int length) override
    {
        saves.append({device, channel, command, QByteArray(data, length), 0});
        const int result = m_saveResults.value(command, 1);
        QTimer::singleShot(0, this, [=, this] { saved(device, channel, command, result); });
        return 1;
    }
    int rebootDevice(long device) override
    {
        reboots.append(device);
        return 1;
    }
    int captureByChannel(long, int, const QString &) override { return 1; }
    int sendPTZCtrl(long device, int channel, int command, int value, int speed) override
    {
        ptzOrders.append({device, channel, command, value, speed});
        return 1;
    }
    // The Wi-Fi search is answered like a read of its command, 22.
    int searchWifiDevices(long device, int channel, char *buffer) override
    {
        return getDeviceConfig(device, channel, kWifiSearchCommand, buffer, kWifiSearchSize, -1);
    }
    int startDeviceUpgrade(long device, const char *data, int length, int mode) override
    {
        upgrades.append({device, QByteArray(data, length), mode});
        return upgradeResult;
    }
    int getBitRateValue(long, int, char *, int, int stream, int *block) override
    {
        bitRateQueries.append({stream, block ? block[kQueryFlagWord] : 0, false});
        return 1;
    }
    int getBitRateValueByFrameChanged(long, int, char *, int, char *, int stream, int *block) override
    {
        bitRateQueries.append({stream, block ? block[kQueryFlagWord] : 0, true});
        return 1;
    }
    bool isChannelAvailable(long device, int channel) override { return !m_unavailable.contains({device, channel}); }
    void requestDecoderStatus(long device) override { decoderStatusRequests.append(device); }

private:
    static constexpr int kQueryFlagWord = 7; // byte 28 of the request block
    static constexpr int kWifiSearchCommand = 22;
    static constexpr int kWifiSearchSize = 4484;
    struct Answer
    {
        QByteArray bytes;
        int result = 1;
    };
    QMap<long, Tavrin_DeviceInfo> m_devices;
    QMap<std::tuple<long, int, int>, Answer> m_records;
    QMap<int, int> m_saveResults;
    QSet<QPair<long, int>> m_unavailable;
    bool m_autoAnswer = true;
};
