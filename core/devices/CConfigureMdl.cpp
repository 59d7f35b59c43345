#include "CConfigureMdl.h"

#include "CCoreConfigRoutes.h"
#include "Setwright.h"
#include "CDataCenter.h"
#include "CErrorLog.h"
#include "CPlayWindowManager.h"
#include "Clock.h"
#include "ConfigCommandTable.h"
#include "DdnsRegistration.h"
#include "TextField.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace tavrin {

using configtable::ConfigCommand;
using configtable::RouteKind;
using configtable::RoutePart;

namespace {

// The parking-lot record (command 345) holds an entry for channels 0..63
// only: a write for another channel has no entry of its own to change.
constexpr int ParkingLotCommand = 345;
constexpr int ParkingLotChannels = 64;

bool loggedIn(int deviceId, Tavrin_DeviceInfo *device)
{
    return CDataCenter::Instance()->copyDevice(deviceId, device) && device->LoginHandle > 0;
}

// The device's answer to one route part: the result of the call, and in
// bytes what it sent (at most partSize bytes; fewer when it answered short).
int readPart(ISocketInterFace *socket, long login, int channel, const RoutePart &part, int partSize,
             QByteArray *bytes)
{
    *bytes = QByteArray(partSize, '\0');
    int got = 0;
    int result = TAVRIN_ERR_NOT_SUPPORTED;
    switch (part.kind) {
    case RouteKind::Record:
        result = socket->GetRecord(login, part.number, channel, bytes->data(), partSize, &got);
        break;
    case RouteKind::NetService:
        result = socket->GetNetService(login, part.number, channel, bytes->data(), partSize, &got);
        break;
    case RouteKind::DeviceCommand:
        result = socket->GetDevConfig(login, 0, part.number, channel, bytes->data(), partSize, &got, 0);
        break;
    case RouteKind::Json: {
        // A text field of the record: the text, terminated, fills the part.
        QByteArray json;
        result = socket->GetJson(login, part.jsonName, channel, &json);
        std::memcpy(bytes->data(), json.constData(), size_t(std::min<qsizetype>(json.size(), partSize - 1)));
        got = partSize;
        break;
    }
    default:
        break;
    }
    bytes->truncate(std::clamp(got, 0, partSize));
    return result;
}

// The command's record gathered from its route parts. Every part must come
// back with exactly its length: a short answer filled up with zeros would
// reach the pages as the device's settings, and Apply would write those
// zeros back. *received counts the bytes the device sent.
int readRecord(ISocketInterFace *socket, long login, int channel, const ConfigCommand &entry, QByteArray *record,
               int *received)
{
    *record = QByteArray(entry.size, '\0');
    *received = 0;
    int result = TAVRIN_ERR_NOT_SUPPORTED;
    for (const RoutePart &part : entry.read) {
        if (part.kind == RouteKind::None)
            break;
        const int partSize = part.length > 0 ? part.length : entry.size - part.offset;
        if (partSize <= 0 || part.offset + partSize > entry.size)
            return TAVRIN_ERR_BAD_ARGUMENT;
        QByteArray bytes;
        result = readPart(socket, login, channel, part, partSize, &bytes);
        if (result <= 0)
            return result;
        *received += int(bytes.size());
        if (bytes.size() != partSize) {
            CErrorLog::Instance()->write(QStringLiteral("configuration command %1: the device answered %2 of %3 bytes")
                                             .arg(entry.id).arg(bytes.size()).arg(partSize));
            return CConfigureMdl::WrongLengthResult;
        }
        std::memcpy(record->data() + part.offset, bytes.constData(), size_t(partSize));
    }
    return result;
}

int writePart(ISocketInterFace *socket, long login, int channel, const RoutePart &part, const char *data, int length)
{
    const int partSize = part.length > 0 ? part.length : length - part.offset;
    if (partSize <= 0 || part.offset + partSize > length)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const QByteArray bytes(data + part.offset, partSize);
    switch (part.kind) {
    case RouteKind::Record:
        return socket->SaveRecord(login, part.number, channel, bytes.constData(), partSize);
    case RouteKind::NetService:
        return socket->SaveNetService(login, part.number, channel, bytes.constData(), partSize);
    case RouteKind::DeviceCommand:
        return socket->SetDevConfig(login, 0, part.number, channel, bytes.constData(), partSize, 0);
    case RouteKind::Json:
        return socket->SetJson(login, part.jsonName, channel, QByteArray(bytes.constData()));
    default:
        return TAVRIN_ERR_NOT_SUPPORTED;
    }
}

int toDeviceLogType(int type)
{
    return type >= 1 && type <= 7 ? type : 8;
}

Tavrin_LogInfo toLogInfo(const DeviceLogEntry &entry, int deviceId)
{
    Tavrin_LogInfo info;
    info.logType = 0;
    info.subLogType = toDeviceLogType(entry.type);
    info.status = entry.subType;
    const QDate d = entry.time.date();
    const QTime t = entry.time.time();
    info.year = d.year();
    info.month = d.month();
    info.day = d.day();
    info.hour = t.hour();
    info.minute = t.minute();
    info.second = t.second();
    info.deviceID = deviceId;
    info.channel = entry.channel;
    info.id = -1;
    setField(info.deviceName, entry.user);
    setField(info.info, entry.detail);
    return info;
}

} // namespace

CConfigureMdl::CConfigureMdl(IMessageRouter *router) : CProcessBase(ModuleConfigure, router) {}

int CConfigureMdl::readConfig(const Tavrin_DeviceInfo &device, int channel, int command, char *buffer, int size,
                              int *length, int form)
{
    *length = 0;
    ISocketInterFace *socket = connectorOf(device);
    const configtable::ConfigCommand *entry = configtable::findConfigCommand(command, form);
    if (!socket || !entry || !entry->readable || !isMakerProtocolVendor(device.Vendor))
        return TAVRIN_ERR_NOT_SUPPORTED;
    if (entry->read[0].kind == RouteKind::None)
        return 0; // no route: the read answers 0
    if (CCoreConfigRoutes::isVolumeCommand(command))
        return CCoreConfigRoutes::readVolume(socket, device.LoginHandle, channel, buffer, size, length);
    if (entry->read[0].kind == RouteKind::Core)
        return TAVRIN_ERR_NOT_SUPPORTED;
    QByteArray record;
    int received = 0;
    const int result = readRecord(socket, device.LoginHandle, channel, *entry, &record, &received);
    if (result <= 0) {
        *length = result == WrongLengthResult ? received : 0;
        return result;
    }
    // A shorter buffer gets the record's first bytes.
    *length = std::min(size, int(record.size()));
    std::memcpy(buffer, record.constData(), size_t(*length));
    return result;
}

int CConfigureMdl::writeConfig(const Tavrin_DeviceInfo &device, int channel, int command, const char *data, int length)
{
    ISocketInterFace *socket = connectorOf(device);
    const configtable::ConfigCommand *entry = configtable::findConfigCommand(command);
    if (!socket || !entry || !entry->writable || !isMakerProtocolVendor(device.Vendor))
        return TAVRIN_ERR_NOT_SUPPORTED;
    if (CCoreConfigRoutes::isVolumeCommand(command))
        return CCoreConfigRoutes::writeVolume(socket, device.LoginHandle, channel, data, length);
    if (command == CCoreConfigRoutes::CommandAlarmOut)
        return CCoreConfigRoutes::triggerAlarmOutput(socket, device.LoginHandle, data, length);
    if (command == CCoreConfigRoutes::CommandAlarmVoice)
        return CCoreConfigRoutes::uploadAlarmVoice(socket, device.LoginHandle, channel, data, length);
    if (CCoreConfigRoutes::isAccountDelete(command))
        return CCoreConfigRoutes::deleteAccount(socket, device.LoginHandle, channel, command, data, length);
    if (entry->write.kind == RouteKind::None || entry->write.kind == RouteKind::Core)
        return TAVRIN_ERR_NOT_SUPPORTED;
    if (command == ParkingLotCommand && (channel < 0 || channel >= ParkingLotChannels))
        return TAVRIN_ERR_BAD_ARGUMENT;
    // A record of another size than the command's would be cut or padded on
    // the device: a wrong size in a page must not corrupt the device's settings.
    if (entry->size > 0 && length != entry->size)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const int result = writePart(socket, device.LoginHandle, channel, entry->write, data, length);
    // The status query that follows a registration must see the service's new state.
    if (command == CommandDdnsRegistration)
        Clock::instance().sleepMs(DdnsRegistration::pauseAfterMs(result));
    return result;
}

void CConfigureMdl::answer(const ModuleMessage &request, int result, int64_t value)
{
    // Results of 0 are answers too, so the reply is sent here rather than by the base.
    ModuleMessage reply;
    makeReply(request, &reply, result);
    reply.message.setParam(6, value);
    router()->deliver(reply);
}

int CConfigureMdl::onRequest(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    int result = TAVRIN_ERR_FUNCTION_NOT_SUPPORTED;
    int64_t value = 0;
    if (m.code >= CodePtzFirst && m.code <= CodePtzLast)
        result = ptz(m);
    else if (m.code == CodeGetConfig) {
        int length = 0;
        result = getConfig(m, &length);
        value = length;
    }
    else if (m.code == CodeSetConfig)
        result = setConfig(m);
    else if (m.code == CodeQueryDeviceLog)
        result = queryDeviceLog(m);
    else if (m.code == CodeBitRate || m.code == CodeBitRateByFrame) {
        int selected = 0;
        result = bitRate(m, &selected);
        value = selected;
    } else if (m.code == CodeGetByFunction || m.code == CodeSetByFunction)
        result = configByFunction(m);
    else
        CErrorLog::Instance()->write(QStringLiteral("configuration module: unknown request %1").arg(m.code));
    answer(message, result, value);
    return 0;
}

// Parameters as the live view posts them: 7 device, 1 channel, 2 command,
// then speed and value (directions, lens), the preset (8) or the cruise values.
int CConfigureMdl::ptz(const ClientMessage &m)
{
    Tavrin_DeviceInfo device;
    if (!loggedIn(m.paramInt(7), &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    const int command = m.paramInt(2);
    int p1 = 0, p2 = 0, p3 = 0, stop = 0;
    switch (m.code) {
    case 260:
    case 261:
        p1 = m.paramInt(3);
        stop = m.paramInt(9);
        break;
    case 253:
    case 254:
    case 255:
        p1 = m.paramInt(8);
        break;
    case 257:
    case 258:
        p1 = m.paramInt(3);
        p2 = m.paramInt(4);
        p3 = m.paramInt(8);
        break;
    default:
        p1 = m.paramInt(3);
        break;
    }
    return socket->PTZControl(device.LoginHandle, m.paramInt(1), command, p1, p2, p3, stop);
}

int CConfigureMdl::functionRecordSize(int function)
{
    switch (function) {
    case FunctionPlateDetect: return int(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO));
    case FunctionDecoderSplit: return 16;
    default: return 0;
    }
}

// 265/266: parameter 7 device, 1 channel, 2 stream; the payload holds the
// stream's format (and the format before a frame-rate change); parameter 4
// is the library's 128-byte answer: six offered bit rates, then 1 at byte 24.
int CConfigureMdl::bitRate(const ClientMessage &m, int *value)
{
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(m.paramInt(7), &device))
        return TAVRIN_ERR_NOT_FOUND;
    if (!isMakerProtocolVendor(device.Vendor))
        return TAVRIN_ERR_NOT_SUPPORTED;
    char *answer = reinterpret_cast<char *>(m.param(4));
    if (!answer || m.paramInt(3) < BitRateAnswerBytes)
        return TAVRIN_ERR_BAD_ARGUMENT;
    SDK_VIDEO_FORMAT format, reference;
    std::memcpy(&format, m.payload, sizeof format);
    std::memcpy(&reference, m.payload + ReferenceOffset, sizeof reference);
    int rates[6] = {};
    const int result = Setwright_GetBitRateOptions(&format, m.code == CodeBitRateByFrame ? &reference : nullptr,
                                                   rates, value);
    if (result < 1)
        return TAVRIN_ERR_BAD_ARGUMENT;
    std::memcpy(answer, rates, sizeof rates);
    const int32_t filled = 1;
    std::memcpy(answer + 24, &filled, 4);
    return TAVRIN_OK;
}

// 270/271: parameter 7 device, 1 channel, 2 function, 4 the library's record
// of parameter 3 bytes, 8 sub-command, 9 count; the payload the caller's text.
int CConfigureMdl::configByFunction(const ClientMessage &m)
{
    Tavrin_DeviceInfo device;
    if (!loggedIn(m.paramInt(7), &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    if (!socket || !isMakerProtocolVendor(device.Vendor))
        return TAVRIN_ERR_NOT_SUPPORTED;
    return CCoreConfigRoutes::byFunction(socket, device.LoginHandle, m.code == CodeSetByFunction, m.paramInt(1),
                                         m.paramInt(2), reinterpret_cast<char *>(m.param(4)), m.paramInt(3));
}

// 263: parameter 4 is the library's buffer of parameter 3 bytes, which the
// reply carries to the host. *length: the bytes of the answer (see the header).
int CConfigureMdl::getConfig(const ClientMessage &m, int *length)
{
    *length = m.paramInt(3);
    Tavrin_DeviceInfo device;
    if (!loggedIn(m.paramInt(7), &device))
        return TAVRIN_ERR_OFFLINE;
    char *buffer = reinterpret_cast<char *>(m.param(4));
    if (!buffer || m.paramInt(3) <= 0)
        return TAVRIN_ERR_BAD_ARGUMENT;
    int read = 0;
    const int result = readConfig(device, m.paramInt(1), m.paramInt(2), buffer, m.paramInt(3), &read, m.paramInt(8));
    if (result > 0 || read > 0)
        *length = read;
    return result;
}

int CConfigureMdl::setConfig(const ClientMessage &m)
{
    Tavrin_DeviceInfo device;
    if (!loggedIn(m.paramInt(7), &device))
        return TAVRIN_ERR_OFFLINE;
    const char *data = reinterpret_cast<const char *>(m.param(4));
    if (!data && m.paramInt(3) > 0)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return writeConfig(device, m.paramInt(1), m.paramInt(2), data, m.paramInt(3));
}

// 276: parameters 7 device, 1 log type, 8 begin and 9 end (seconds since
// 1970), 2 page request (0 new search, 1 previous, 2 next).
int CConfigureMdl::queryDeviceLog(const ClientMessage &m)
{
    const int deviceId = m.paramInt(7);
    const int request = m.paramInt(2);
    if (request != 0) {
        auto it = m_logSearches.find(deviceId);
        if (it == m_logSearches.end())
            return 0;
        const int page = it->page + (request == 2 ? 1 : -1);
        if (page < 0 || page * LogPageSize >= int(it->entries.size()))
            return 0;
        deliverLogPage(deviceId, *it, page, false);
        return TAVRIN_OK;
    }
    Tavrin_DeviceInfo device;
    if (!loggedIn(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    std::vector<DeviceLogEntry> entries;
    const int result = socket->QueryDeviceLog(device.LoginHandle, m.paramInt(1),
                                              QDateTime::fromSecsSinceEpoch(m.param(8)),
                                              QDateTime::fromSecsSinceEpoch(m.param(9)), &entries);
    LogSearch &search = m_logSearches[deviceId];
    search = LogSearch();
    if (result > 0)
        for (const DeviceLogEntry &entry : entries)
            search.entries.push_back(toLogInfo(entry, deviceId));
    deliverLogPage(deviceId, search, 0, true);
    return result;
}

void CConfigureMdl::deliverLogPage(int deviceId, LogSearch &search, int page, bool newSearch)
{
    auto *host = CPlayWindowManager::Instance();
    search.page = page;
    const int total = int(search.entries.size());
    const int first = page * LogPageSize;
    const int count = std::max(0, std::min(LogPageSize, total - first));
    if (count == 0 && newSearch) {
        Tavrin_LogInfo empty;
        host->notifyHost(1, 10, deviceId, 0, 0, reinterpret_cast<intptr_t>(&empty), 0, 0);
        return;
    }
    for (int i = first; i < first + count; ++i)
        host->notifyHost(1, 10, deviceId, 0, count, reinterpret_cast<intptr_t>(&search.entries[size_t(i)]), 0, 0);
    const bool previous = page > 0;
    const bool next = count == LogPageSize || first + count < total;
    if (newSearch && count < LogPageSize)
        return; // a short first page: no paging buttons
    host->notifyHost(1, 11, deviceId, previous ? 1 : 0, next ? 1 : 0, 0, 0, 0);
}

} // namespace tavrin
