#include "CRecordMdl.h"

#include "CDataCenter.h"
#include "CDiskSpace.h"
#include "CLocalRecordSettings.h"
#include "CMonitorHandle.h"
#include "CStorageManager.h"
#include "Clock.h"

#include <QDir>

namespace tavrin {

namespace {
bool isChronotab()
{
    return CDataCenter::Instance()->clientKind() == CDataCenter::ClientChronotab;
}
} // namespace

CRecordMdl::CRecordMdl(IMessageRouter *logic)
    : CProcessBase(ModuleNumber, logic)
{
    m_diskWatcher.setCallback(&CRecordMdl::diskWatcherEntry, reinterpret_cast<intptr_t>(this));
    m_planWalker.setCallback(&CRecordMdl::planWalkerEntry, reinterpret_cast<intptr_t>(this));
    m_remover.setCallback(&CRecordMdl::removerEntry, reinterpret_cast<intptr_t>(this));
    m_diskWatcher.setObjectName(QStringLiteral("disk watcher"));
    m_planWalker.setObjectName(QStringLiteral("plan walker"));
    m_remover.setObjectName(QStringLiteral("record remover"));
}

CRecordMdl::~CRecordMdl()
{
    stop();
}

void CRecordMdl::start()
{
    if (m_diskWatcher.isRunning())
        return;
    m_stop.lower();
    m_disksSeen = false;
    startWorker(m_diskWatcher);
}

void CRecordMdl::stop()
{
    m_stop.raise();
    m_diskWatcher.wait();
    m_planWalker.wait();
    m_remover.wait();
}

void CRecordMdl::startWorker(CMyThread &worker)
{
    if (!worker.isRunning())
        worker.start(QThread::InheritPriority);
}

QString CRecordMdl::recordRootOf(const QString &disk, bool chronotab)
{
    const QString sub = chronotab ? QStringLiteral("Records/Record Plan") : QStringLiteral("Records/Local Records");
    return QDir::cleanPath(disk + QLatin1Char('/') + sub);
}

// Time comes from the process clock; the module's stop wakes the wait.
void CRecordMdl::pause(int ms) const
{
    Clock::sleepUntil(Clock::instance().monotonicMs() + ms, m_stop);
}

void CRecordMdl::diskWatcherEntry(intptr_t self)
{
    auto *module = reinterpret_cast<CRecordMdl *>(self);
    while (!module->m_stop.raised())
        module->pause(module->watchDisksOnce());
}

void CRecordMdl::planWalkerEntry(intptr_t self)
{
    auto *module = reinterpret_cast<CRecordMdl *>(self);
    while (!module->m_stop.raised())
        module->pause(module->walkPlansOnce());
}

void CRecordMdl::removerEntry(intptr_t)
{
    CStorageManager::Instance()->RemoveFile();
}

CRecordMdl::DiskChoice CRecordMdl::chooseDisk(const QStringList &disks, qint64 reserveMB)
{
    DiskChoice choice;
    bool first = true;
    for (const QString &disk : disks) {
        // A disk whose space cannot be read counts as full.
        const qint64 value = CDiskSpace::instance().freeMB(disk) - reserveMB;
        choice.last = value;
        choice.best = first ? value : qMax(choice.best, value);
        first = false;
        if (value > LowSpaceMB)
            choice.chosen = disk;
    }
    return choice;
}

int CRecordMdl::watchDisksOnce()
{
    CLocalRecordSettings *settings = CLocalRecordSettings::Instance();
    const bool chronotab = isChronotab();
    QStringList disks;
    qint64 reserveMB = 0;
    bool overwrite = false;
    if (chronotab) {
        settings->load();
        disks = settings->chronotabDisks();
        reserveMB = qint64(settings->chronotabReserveGB()) * 1024;
        overwrite = settings->chronotabOverwrite();
    } else {
        RecordSettingsInfo info;
        settings->getRecordSettings(&info);
        for (const std::string &disk : info.Disks)
            disks << QString::fromStdString(disk);
        reserveMB = info.LeaveSpace;
        overwrite = info.IsCover;
    }

    if (disks.isEmpty()) {
        if (m_disksSeen) {
            settings->setReady(false);
            stopAllRecording();
        }
        m_disksSeen = false;
        return NoDiskIntervalMs;
    }
    m_disksSeen = true;

    const DiskChoice choice = chooseDisk(disks, reserveMB);
    // Recording stops only when no listed disk has room left: one full disk
    // must not stop the recordings that another disk can still take.
    const bool full = choice.best <= 0;
    if (full)
        noDiskRoom();
    if (overwrite && choice.last <= LowSpaceMB)
        startWorker(m_remover);

    if (choice.chosen.isEmpty()) {
        settings->setRecordRoot(QString());
        return full ? FullDiskIntervalMs : WatchIntervalMs;
    }
    const QString root = recordRootOf(choice.chosen, chronotab);
    if (settings->recordRoot() != root)
        settings->setRecordRoot(root);
    if (!settings->isReady())
        settings->setReady(true);
    startWorker(m_planWalker);
    return WatchIntervalMs;
}

void CRecordMdl::noDiskRoom()
{
    CLocalRecordSettings *settings = CLocalRecordSettings::Instance();
    settings->setReady(false);
    stopAllRecording();
    postDisksFull();
    settings->setRecordRoot(QString());
}

void CRecordMdl::postDisksFull()
{
    ModuleMessage event;
    event.message = makeMessage(EventDisksFull, KindEvent);
    event.source = ModuleLiveView;
    event.target = ModuleHost;
    if (router())
        router()->deliver(event);
}

void CRecordMdl::stopAllRecording()
{
    CMonitorHandle::Instance()->StopAllRecord();
}

int CRecordMdl::walkPlansOnce()
{
    CLocalRecordSettings *settings = CLocalRecordSettings::Instance();
    if (!settings->isReady())
        return PlanIntervalMs;
    const QDateTime now = Clock::instance().now();
    if (!isChronotab()) {
        // Every entry is looked at: a plan switched off stops its recording.
        for (const Tavrin_WindowPlanInfo &plan : settings->windowPlans())
            settings->checkWindowPlan(plan, now);
        return PlanIntervalMs;
    }
    CDataCenter *context = CDataCenter::Instance();
    const int count = context->getDeviceCount();
    for (int position = 0; position < count && !m_stop.raised(); ++position) {
        Tavrin_DeviceInfo device;
        if (!context->copyDeviceAt(position, &device))
            continue;
        const int channels = device.AnalogChannels + device.DigitalChannels;
        for (int channel = 0; channel < channels; ++channel) {
            if (context->isChannelScheduled(device.ID, channel, 1) <= 0)
                continue;
            Tavrin_ChronotabTimeInfo plan;
            if (context->getScheduleTime(&plan, device.ID, channel, 1))
                settings->applyWeekPlan(plan, now, 0);
        }
    }
    return PlanIntervalMs;
}

} // namespace tavrin
