#include "CSystemState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMutex>
#include <QStyle>
#include <QTimerEvent>

#include <unistd.h>

namespace {

QPalette rowPalette(const QColor &text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setPalette(rowPalette(Qt::black));
    label->setFixedHeight(18);
    return label;
}

// A skin's style sheet overrides palettes; it can still show the warning
// level through this property.
void markHigh(QLabel *label, bool high)
{
    if (label->property("high").toBool() == high)
        return;
    label->setProperty("high", high);
    label->style()->unpolish(label);
    label->style()->polish(label);
}

QList<QByteArray> fieldsAfter(const QByteArray &line, int skip)
{
    return line.simplified().split(' ').mid(skip);
}

} // namespace

CSystemState::CSystemState(QWidget *parent) : QWidget(parent)
{
    setFixedSize(210, 65);
    m_processValue = makeLabel(QString(), this);
    m_machineValue = makeLabel(QString(), this);
    m_memoryValue = makeLabel(QString(), this);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->addWidget(makeLabel(QCoreApplication::applicationName() + " " + tr("CPU State: "), this), 0, 0);
    grid->addWidget(m_processValue, 0, 1);
    grid->addWidget(makeLabel(tr("ALL CPU State: "), this), 1, 0);
    grid->addWidget(m_machineValue, 1, 1);
    grid->addWidget(makeLabel(tr("Memory State: "), this), 2, 0);
    grid->addWidget(m_memoryValue, 2, 1);
    takeBaseline();
    m_timerId = startTimer(800);
}

void CSystemState::takeBaseline()
{
    m_lastTick = tickCount();
    readSystemTimes(m_lastIdle, m_lastKernel, m_lastUser);
}

void CSystemState::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        sample();
}

void CSystemState::sample()
{
    updateProcessRow();
    updateMachineRow();
    updateMemoryRow();
}

void CSystemState::setValue(QLabel *label, qint64 value, bool red, const QString &unit)
{
    label->setPalette(rowPalette(red ? QColor(255, 0, 0) : QColor(Qt::black)));
    markHigh(label, red);
    label->setText(QString("   %1%2").arg(value).arg(unit));
}

void CSystemState::updateProcessRow()
{
    m_processors = std::max(1u, processorCount());
    const quint32 now = tickCount();
    const quint32 elapsed = now - m_lastTick;
    m_lastTick = now;
    qint64 total = 0;
    if (!readProcessTimeMs(total) || elapsed == 0)
        return;
    qint64 value = (total - m_lastProcessTime) * 100 / qint64(elapsed);
    m_lastProcessTime = total;
    value /= m_processors;
    if (value > 100)
        value = 0;
    if (value >= 0)
        setValue(m_processValue, value, value >= 90, "%");
}

void CSystemState::updateMachineRow()
{
    quint64 idle = 0, kernel = 0, user = 0;
    if (!readSystemTimes(idle, kernel, user))
        return;
    const qint64 dIdle = qint64(idle - m_lastIdle);
    const qint64 dKernel = qint64(kernel - m_lastKernel);
    const qint64 dUser = qint64(user - m_lastUser);
    m_lastIdle = idle;
    m_lastKernel = kernel;
    m_lastUser = user;
    const qint64 busy = dKernel + dUser;
    if (busy == 0)
        return;
    const qint64 value = (busy - dIdle) * 100 / busy;
    if (value >= 0 && value <= 100)
        setValue(m_machineValue, value, value >= 90, "%");
}

void CSystemState::updateMemoryRow()
{
    const qint64 bytes = readWorkingSetBytes();
    if (bytes < 0) {
        m_memoryValue->setText(QString());
        m_memoryValue->setPalette(rowPalette(Qt::black));
        markHigh(m_memoryValue, false);
        return;
    }
    const qint64 megabytes = bytes >> 20;
    setValue(m_memoryValue, megabytes, megabytes >= 1024, "MB");
}

quint32 CSystemState::tickCount() const
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return quint32(clock.elapsed());
}

unsigned CSystemState::processorCount() const
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? unsigned(count) : 1u;
}

bool CSystemState::readProcessTimeMs(qint64 &total) const
{
    QFile file("/proc/self/stat");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    // The command name may hold blanks; fields count from after its ')'.
    const int close = int(text.lastIndexOf(')'));
    if (close < 0)
        return false;
    const QList<QByteArray> fields = fieldsAfter(text.mid(close + 1), 0);
    // utime and stime are fields 14 and 15 of the whole line (11 and 12 here).
    if (fields.size() < 13)
        return false;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return false;
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    total = ticks * 1000 / ticksPerSecond;
    return true;
}

bool CSystemState::readSystemTimes(quint64 &idle, quint64 &kernel, quint64 &user) const
{
    QFile file("/proc/stat");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = file.readAll().split('\n').value(0);
    if (!line.startsWith("cpu "))
        return false;
    const QList<QByteArray> f = fieldsAfter(line, 1);
    if (f.size() < 7)
        return false;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return false;
    const quint64 unit = 10000000ull / quint64(ticksPerSecond); // 100-ns units per tick
    const quint64 userTicks = f[0].toULongLong() + f[1].toULongLong();
    const quint64 idleTicks = f[3].toULongLong() + f[4].toULongLong();
    const quint64 systemTicks = f[2].toULongLong() + f[5].toULongLong() + f[6].toULongLong();
    idle = idleTicks * unit;
    kernel = (systemTicks + idleTicks) * unit;
    user = userTicks * unit;
    return true;
}

static qint64 residentSetBytes()
{
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // /proc files report no size, so read them whole rather than to atEnd().
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            const QList<QByteArray> f = fieldsAfter(line, 1);
            return f.isEmpty() ? -1 : f.first().toLongLong() * 1024;
        }
    }
    return -1;
}

qint64 CSystemState::readWorkingSetBytes() const
{
    return residentSetBytes();
}

namespace {
QMutex g_memorySourceMutex;
CSystemState::MemorySource g_memorySource;
} // namespace

void CSystemState::setProcessMemorySource(MemorySource source)
{
    QMutexLocker lock(&g_memorySourceMutex);
    g_memorySource = std::move(source);
}

int CSystemState::getProcessMemory()
{
    {
        QMutexLocker lock(&g_memorySourceMutex);
        if (g_memorySource)
            return g_memorySource();
    }
    const qint64 bytes = residentSetBytes();
    return bytes < 0 ? 0 : int(bytes >> 20);
}
