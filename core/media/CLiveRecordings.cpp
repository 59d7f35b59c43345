#include "CLiveRecordings.h"

#include "CDataCenter.h"
#include "CDecodeChannel.h"
#include "CDecodeChannelManager.h"
#include "CPlayWindowManager.h"
#include "CUnfinishedRecordings.h"
#include "Clock.h"
#include "SafeFileName.h"
#include "TextField.h"

#include <QDir>
#include <QFile>

namespace tavrin {

namespace {

constexpr int SubtypeRecordStarted = 3;
constexpr int SubtypeRecordStopped = 4;

QString stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

// "<folder>/Ch<channel + 1>_<device name>", the name made safe as a folder name.
QString channelFolder(const QString &folder, int channel, const Tavrin_DeviceInfo &device)
{
    const QString name = SafeFileName::make(TextField::read(device.Name, sizeof device.Name));
    QString path = folder + QStringLiteral("/Ch%1_%2").arg(channel + 1).arg(name);
    while (path.contains(QStringLiteral("//")))
        path.replace(QStringLiteral("//"), QStringLiteral("/"));
    return path;
}

bool makeFolder(const QString &folder)
{
    return QDir(folder).exists() || QDir().mkpath(folder);
}

QByteArray fileNameOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

bool CLiveRecordings::isFrameReaderVendor(int vendor)
{
    return vendor == 0 || vendor == 1 || vendor == 8 || vendor == 9 || vendor == 10;
}

int CLiveRecordings::indexType(Kind kind)
{
    switch (kind) {
    case Manual: return 4;
    case Plan: return CDataCenter::Instance()->clientKind() == CDataCenter::ClientChronotab ? 3 : 4;
    case Motion: return 2;
    default: return 1;
    }
}

void CLiveRecordings::noteOpened(const Target &target, Kind kind) const
{
    Tavrin_DeviceInfo device;
    LocalRecordEntry entry;
    entry.deviceId = target.deviceId;
    entry.type = indexType(kind);
    entry.channel = target.channel;
    entry.window = target.windowNo;
    entry.startTime = m_recordings[kind].start;
    entry.filePath = filePath(kind);
    entry.vendor = CDataCenter::Instance()->copyDevice(target.deviceId, &device) ? device.Vendor : 0;
    CUnfinishedRecordings::noteOpened(entry);
}

CDecodeChannel *CLiveRecordings::channelOf(const Target &target)
{
    return target.port < 0 ? nullptr : CDecodeChannelManager::Instance()->GetChannel(target.port);
}

QString CLiveRecordings::filePath(Kind kind) const
{
    const Recording &r = m_recordings[kind];
    return r.directory + QLatin1Char('/') + QFile::decodeName(r.fileName);
}

QByteArray CLiveRecordings::planRecordPath(const Target &target) const
{
    CDecodeChannel *channel = channelOf(target);
    return channel ? channel->GetPlanRecordPath() : QByteArray();
}

bool CLiveRecordings::startWindowRecord(const Target &target, int fileType, const QString &folder)
{
    const QDateTime now = Clock::instance().now();
    Recording &r = m_recordings[Manual];
    r.folder = folder;
    const QString directory = folder + QStringLiteral("/%1").arg(target.windowNo + 1);
    Tavrin_DeviceInfo device;
    const bool known = CDataCenter::Instance()->copyDevice(target.deviceId, &device);
    // The folder is made even for a device that is gone.
    if (!makeFolder(directory) || !known)
        return r.active = false;
    const QByteArray name = QFile::encodeName(stamp(now) + QStringLiteral(".avi"));
    CDecodeChannel *channel = channelOf(target);
    const QByteArray path = QFile::encodeName(directory) + '/' + name;
    r.active = channel && channel->StartPlayerRecord(0, target.streamHandle, path.constData(), fileType);
    if (r.active) {
        r.fileName = name;
        r.directory = directory;
        r.start = now.toSecsSinceEpoch();
        noteOpened(target, Manual);
    }
    return r.active;
}

bool CLiveRecordings::stopWindowRecord(const Target &target)
{
    Recording &r = m_recordings[Manual];
    r.active = false;
    r.stop = Clock::instance().now().toSecsSinceEpoch();
    return stopPlayerRecord(target, r);
}

// The player's own name of the file: an H.265 stream has turned ".avi" into ".h265".
bool CLiveRecordings::stopPlayerRecord(const Target &target, Recording &r)
{
    CDecodeChannel *channel = channelOf(target);
    if (!channel)
        return false;
    const QByteArray path = channel->PlayerRecordPath();
    const bool stopped = channel->StopPlayerRecord(0);
    if (stopped && !path.isEmpty())
        r.fileName = fileNameOf(path);
    return stopped;
}

bool CLiveRecordings::startNamedRecord(const Target &target, int fileType, const QString &folder,
                                       const QByteArray &fileName, int64_t start, int64_t stop)
{
    Recording &r = m_recordings[DevAlarm];
    r.folder = folder;
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(target.deviceId, &device))
        return r.active = false;
    const QString directory = channelFolder(folder, target.channel, device);
    const QByteArray name = QFile::encodeName(SafeFileName::make(QFile::decodeName(fileName)));
    CDecodeChannel *channel = channelOf(target);
    const QByteArray path = QFile::encodeName(directory) + '/' + name;
    r.active = makeFolder(directory) && channel
               && channel->StartPlayerRecord(0, target.streamHandle, path.constData(), fileType);
    if (r.active) {
        r.fileName = name;
        r.directory = directory;
        r.start = start;
        r.stop = stop;
        noteOpened(target, DevAlarm);
    }
    return r.active;
}

bool CLiveRecordings::stopNamedRecord(const Target &target)
{
    m_recordings[DevAlarm].active = false;
    return stopPlayerRecord(target, m_recordings[DevAlarm]);
}

bool CLiveRecordings::startPlanRecord(const Target &target, int fileType, const QString &folder)
{
    return startChannelKind(target, Plan, fileType, folder);
}

bool CLiveRecordings::startMotionRecord(const Target &target, const QString &folder)
{
    return startChannelKind(target, Motion, 0, folder);
}

bool CLiveRecordings::startAlarmRecord(const Target &target, const QString &folder)
{
    return startChannelKind(target, Alarm, 0, folder);
}

bool CLiveRecordings::stopPlanRecord(const Target &target)
{
    return stopChannelKind(target, Plan);
}

bool CLiveRecordings::stopMotionRecord(const Target &target)
{
    return stopChannelKind(target, Motion);
}

bool CLiveRecordings::stopAlarmRecord(const Target &target)
{
    return stopChannelKind(target, Alarm);
}

bool CLiveRecordings::startChannelKind(const Target &target, Kind kind, int fileType, const QString &folder)
{
    const QDateTime now = Clock::instance().now();
    Recording &r = m_recordings[kind];
    const bool before = r.active;
    QString base = folder;
    if (kind == Motion)
        base += QStringLiteral("/Motion");
    else if (kind == Alarm)
        base += QStringLiteral("/Alarm");
    r.folder = base;

    Tavrin_DeviceInfo device;
    bool result = false;
    if (CDataCenter::Instance()->copyDevice(target.deviceId, &device)) {
        const QString directory = channelFolder(base, target.channel, device);
        const int vendor = device.Vendor;
        const bool planOnPlayer = kind == Plan && vendor == 7;
        QString name;
        if (kind == Plan && (isFrameReaderVendor(vendor) || vendor == 7))
            name = now.toString(QStringLiteral("yyyyMMdd_hhmmsszzz")) + QStringLiteral(".avi");
        else if (kind != Plan && isFrameReaderVendor(vendor))
            name = stamp(now) + QStringLiteral(".avi");
        else
            name = stamp(now) + QStringLiteral(".h264");
        const QByteArray path = QFile::encodeName(directory + QLatin1Char('/') + name);
        CDecodeChannel *channel = channelOf(target);
        bool alreadyOpen = false;
        if (makeFolder(directory) && channel) {
            if (planOnPlayer)
                result = channel->StartPlayerRecord(0, target.streamHandle, path.constData(), fileType);
            else if ((alreadyOpen = isRecording(target, kind)))
                result = true; // the file that is open keeps its name and time
            else if (kind == Plan)
                result = channel->StartPlanRecord(path.constData());
            else if (kind == Motion)
                result = channel->StartMotionRecord(path.constData());
            else
                result = channel->StartAlarmRecord(path.constData());
        }
        if (result && !alreadyOpen) {
            r.fileName = QFile::encodeName(name);
            r.directory = directory;
            r.start = now.toSecsSinceEpoch();
            noteOpened(target, kind);
        }
    }
    r.active = result;
    if (before != result)
        CPlayWindowManager::Instance()->notifyHost(3, SubtypeRecordStarted, target.deviceId, target.channel,
                                                   target.windowNo, result ? 1 : 0);
    return result;
}

bool CLiveRecordings::stopChannelKind(const Target &target, Kind kind)
{
    Recording &r = m_recordings[kind];
    r.active = false;
    r.stop = Clock::instance().now().toSecsSinceEpoch();
    CDecodeChannel *channel = channelOf(target);
    if (!channel)
        return false;
    Tavrin_DeviceInfo device;
    const bool planOnPlayer = kind == Plan && CDataCenter::Instance()->copyDevice(target.deviceId, &device)
                              && device.Vendor == 7;
    bool stopped;
    if (planOnPlayer) {
        stopped = channel->StopPlayerRecord(0);
    } else {
        // The channel's own name of the file: an H.265 stream has turned ".avi" into ".h265".
        const QByteArray path = channelPath(channel, kind);
        bool h265 = false;
        stopped = kind == Plan ? channel->StopPlanRecord(&h265)
                  : kind == Motion ? channel->StopMotionRecord()
                                   : channel->StopAlarmRecord();
        if (stopped && !path.isEmpty())
            r.fileName = fileNameOf(path);
    }
    if (stopped)
        CPlayWindowManager::Instance()->notifyHost(3, SubtypeRecordStopped, target.deviceId, target.channel,
                                                   target.windowNo, 1);
    return stopped;
}

QByteArray CLiveRecordings::channelPath(CDecodeChannel *channel, Kind kind)
{
    return kind == Plan     ? channel->GetPlanRecordPath()
           : kind == Motion ? channel->GetMotionRecordPath()
                            : channel->GetAlarmRecordPath();
}

QList<CLiveRecordings::Recording> CLiveRecordings::takeSplitFiles(const Target &target, Kind kind)
{
    QList<Recording> done;
    CDecodeChannel *channel = channelOf(target);
    if (!channel)
        return done;
    const bool onPlayer = kind < Plan;
    Recording &r = m_recordings[kind];
    const QList<CChannelRecorder::Split> splits =
        onPlayer ? channel->TakePlayerRecordSplits() : channel->TakeRecordSplits(CChannelRecorder::Kind(kind - Plan));
    for (const CChannelRecorder::Split &split : splits) {
        Recording file = r;
        file.fileName = fileNameOf(split.path);
        file.stop = split.at;
        done.append(file);
        r.start = split.at;
    }
    const QByteArray current = onPlayer ? channel->PlayerRecordPath() : channelPath(channel, kind);
    if (!done.isEmpty() && !current.isEmpty()) {
        r.fileName = fileNameOf(current);
        noteOpened(target, kind);
    }
    return done;
}

bool CLiveRecordings::isRecording(const Target &target, Kind kind)
{
    CDecodeChannel *channel = channelOf(target);
    bool recording = false;
    if (channel) {
        if (kind == Plan)
            recording = channel->IsPlanRecording();
        else if (kind == Motion)
            recording = channel->IsMotionRecording();
        else if (kind == Alarm)
            recording = channel->IsAlarmRecording();
        else
            recording = m_recordings[kind].active;
    }
    m_recordings[kind].active = recording;
    return recording;
}

} // namespace tavrin
