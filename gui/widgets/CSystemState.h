#pragma once

#include <QWidget>

#include <functional>

class QLabel;

// Panel of three rows: the program's own processor use, the whole machine's
// processor use and the program's memory, refreshed every 800 ms and red
// when high. The figures are those of the running process itself.
class CSystemState : public QWidget
{
    Q_OBJECT
public:
    explicit CSystemState(QWidget *parent);

    // Resident memory of this process in whole megabytes; 0 when unknown.
    static int getProcessMemory();
    // Replaces where getProcessMemory reads its figure, for the whole
    // process (tests); an empty source restores the process's own figure.
    using MemorySource = std::function<int()>;
    static void setProcessMemorySource(MemorySource source);

    // Takes one sample and updates the three rows (the timer calls it).
    void sample();

    QLabel *processValueLabel() const { return m_processValue; }
    QLabel *machineValueLabel() const { return m_machineValue; }
    QLabel *memoryValueLabel() const { return m_memoryValue; }

protected:
    void timerEvent(QTimerEvent *event) override;

    // Where the figures come from; tests feed their own.
    virtual quint32 tickCount() const;
    virtual unsigned processorCount() const;
    // Kernel plus user time of this process in milliseconds.
    virtual bool readProcessTimeMs(qint64 &total) const;
    // Idle, kernel (idle included) and user time of all processors in
    // 100-nanosecond units.
    virtual bool readSystemTimes(quint64 &idle, quint64 &kernel, quint64 &user) const;
    // Resident size of this process in bytes; negative when unknown.
    virtual qint64 readWorkingSetBytes() const;

    // Call at the end of a subclass constructor to take the first baseline
    // from the subclass's sources.
    void takeBaseline();

private:
    void updateProcessRow();
    void updateMachineRow();
    void updateMemoryRow();
    static void setValue(QLabel *label, qint64 value, bool red, const QString &unit);

    QLabel *m_processValue;
    QLabel *m_machineValue;
    QLabel *m_memoryValue;
    int m_timerId = 0;
    quint32 m_lastTick = 0;
    qint64 m_lastProcessTime = 0;
    unsigned m_processors = 1;
    quint64 m_lastIdle = 0;
    quint64 m_lastKernel = 0;
    quint64 m_lastUser = 0;
};
