#include "CCoreConfigRoutes.h"

#include "AppPaths.h"
#include "CConfigureMdl.h"
#include "SetwrightRecords.h"
#include "TextField.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace tavrin {

namespace {

constexpr int AlarmOutBytes = int(sizeof(ALARM_OUT_CONFIG_INFO));
constexpr int AlarmOutCountOffset = 12;
constexpr int AlarmOutFirstEntry = 16;
constexpr int AlarmOutEntryBytes = 8;
constexpr int MaxAlarmOutputs = 8;
constexpr int AlarmOutModeManual = 1;
constexpr int MaxChannelListBytes = 64;
constexpr int PlateDetectBytes = int(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO));
constexpr int DecoderSplitBytes = 16;

int readInt(const char *bytes, int offset)
{
    int32_t value;
    std::memcpy(&value, bytes + offset, 4);
    return value;
}

void writeInt(char *bytes, int offset, int32_t value)
{
    std::memcpy(bytes + offset, &value, 4);
}

int readJsonObject(ISocketInterFace *socket, long login, const char *name, int channel, QJsonObject *out)
{
    QByteArray text;
    const int result = socket->GetJson(login, name, channel, &text);
    if (result <= 0)
        return result;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return TAVRIN_ERR_UNKNOWN;
    *out = document.object();
    return TAVRIN_OK;
}

int volumeOf(const QJsonObject &setting, const char *name)
{
    return std::clamp(setting.value(QLatin1String(name)).toInt(), 0, 100);
}

} // namespace

int CCoreConfigRoutes::readVolume(ISocketInterFace *socket, long login, int channel, char *buffer, int size,
                                  int *length)
{
    if (size < int(sizeof(DeviceVolumeRecord)))
        return TAVRIN_ERR_BAD_ARGUMENT;
    QJsonObject setting;
    const int result = readJsonObject(socket, login, VolumeSetting, channel, &setting);
    if (result <= 0)
        return result;
    DeviceVolumeRecord record;
    record.Valid = 1;
    setField(record.AudioMode, setting.value(QLatin1String("AudioMode")).toString());
    record.LeftVolume = volumeOf(setting, "LeftVolume");
    record.RightVolume = volumeOf(setting, "RightVolume");
    std::memcpy(buffer, &record, sizeof record);
    *length = int(sizeof record);
    return TAVRIN_OK;
}

int CCoreConfigRoutes::writeVolume(ISocketInterFace *socket, long login, int channel, const char *data, int length)
{
    if (!data || length < int(sizeof(DeviceVolumeRecord)))
        return TAVRIN_ERR_BAD_ARGUMENT;
    DeviceVolumeRecord record;
    std::memcpy(&record, data, sizeof record);
    QJsonObject setting;
    const int result = readJsonObject(socket, login, VolumeSetting, channel, &setting);
    if (result <= 0)
        return result;
    setting.insert(QStringLiteral("LeftVolume"), std::clamp(int(record.LeftVolume), 0, 100));
    setting.insert(QStringLiteral("RightVolume"), std::clamp(int(record.RightVolume), 0, 100));
    return socket->SetJson(login, VolumeSetting, channel, QJsonDocument(setting).toJson(QJsonDocument::Compact));
}

int CCoreConfigRoutes::triggerAlarmOutput(ISocketInterFace *socket, long login, const char *data, int length)
{
    if (!data || length < AlarmOutCountOffset + 4)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const int output = readInt(data, AlarmOutCountOffset);
    QByteArray record(AlarmOutBytes, '\0');
    int got = 0;
    int result = socket->GetRecord(login, SW_ALARM_OUT_CONFIG_INFO, -1, record.data(), AlarmOutBytes, &got);
    if (result <= 0)
        return result;
    const int count = std::min(readInt(record.constData(), AlarmOutCountOffset), MaxAlarmOutputs);
    if (output < 0 || output >= count)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const int entry = AlarmOutFirstEntry + output * AlarmOutEntryBytes;
    writeInt(record.data(), entry, AlarmOutModeManual);
    writeInt(record.data(), entry + 4, 1);
    return socket->SaveRecord(login, SW_ALARM_OUT_CONFIG_INFO, -1, record.constData(), AlarmOutBytes);
}

int CCoreConfigRoutes::uploadAlarmVoice(ISocketInterFace *socket, long login, int channel, const char *data,
                                        int length)
{
    // The list goes to the device as text: only "[n]" or "[n,m]" forms pass.
    const QByteArray channels = data && length > 0 ? QByteArray(data, std::min(length, MaxChannelListBytes + 1))
                                                   : QByteArray();
    static const QRegularExpression ListForm(QStringLiteral("^\\[\\d{1,3}(,\\d{1,3})*\\]$"));
    const QByteArray list = channels.left(channels.indexOf('\0') < 0 ? channels.size() : channels.indexOf('\0'));
    if (!list.isEmpty() && (list.size() > MaxChannelListBytes || !ListForm.match(QString::fromLatin1(list)).hasMatch()))
        return TAVRIN_ERR_BAD_ARGUMENT;
    const QString path = QDir(AppPaths::appDir()).filePath(QLatin1String(AlarmVoiceFile));
    const int result = socket->UploadFile(login, UploadKindAlarmVoice, path, list);
    if (result <= 0)
        return result;
    QJsonObject setting{{QStringLiteral("Enable"), true}, {QStringLiteral("Channels"), QString::fromLatin1(list)}};
    return socket->SetJson(login, AlarmVoiceSetting, channel, QJsonDocument(setting).toJson(QJsonDocument::Compact));
}

int CCoreConfigRoutes::deleteAccount(ISocketInterFace *socket, long login, int channel, int command,
                                     const char *data, int length)
{
    const bool user = command == CommandDeleteUser;
    const int size = user ? int(sizeof(_USER_INFO)) : int(sizeof(_USER_GROUP_INFO));
    if (!isAccountDelete(command) || !data || length != size)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return socket->DeleteAccount(login, user ? SW_USER_INFO : SW_USER_GROUP_INFO, channel, data, length);
}

int CCoreConfigRoutes::byFunction(ISocketInterFace *socket, long login, bool write, int channel, int function,
                                  char *buffer, int size)
{
    switch (function) {
    case CConfigureMdl::FunctionPlateDetect: {
        if (size < PlateDetectBytes)
            return TAVRIN_ERR_BAD_ARGUMENT;
        if (write)
            return socket->SaveRecord(login, SW_PLATE_CHECK_ALARM_CONFIG_INFO, channel, buffer, PlateDetectBytes);
        int got = 0;
        return socket->GetRecord(login, SW_PLATE_CHECK_ALARM_CONFIG_INFO, channel, buffer, PlateDetectBytes, &got);
    }
    case CConfigureMdl::FunctionDecoderSplit: {
        if (!write)
            return TAVRIN_ERR_NOT_SUPPORTED;
        if (size < DecoderSplitBytes)
            return TAVRIN_ERR_BAD_ARGUMENT;
        const QJsonObject split{{QStringLiteral("Window"), readInt(buffer, 0)},
                                {QStringLiteral("Split"), readInt(buffer, 4)}};
        return socket->SetJson(login, DecoderSplitSetting, channel, QJsonDocument(split).toJson(QJsonDocument::Compact));
    }
    case CConfigureMdl::FunctionListFile:
        return write ? TAVRIN_ERR_NOT_SUPPORTED : TAVRIN_OK; // no file moves
    default:
        break;
    }
    // The lighting and gate functions move no data.
    static const int EmptyReads[] = {0, 3, 4, 5, 6, 8, 10};
    static const int EmptyWrites[] = {0, 1, 3, 4, 5, 6, 8, 10, 11};
    const auto contains = [function](const auto &list) { return std::find(std::begin(list), std::end(list), function) != std::end(list); };
    if (write ? contains(EmptyWrites) : contains(EmptyReads))
        return 0;
    return TAVRIN_ERR_NOT_SUPPORTED;
}

} // namespace tavrin
