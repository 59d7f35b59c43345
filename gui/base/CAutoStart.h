#pragma once

#include <QString>

// "Auto Run with Window Start": a per-user XDG autostart entry
// ($XDG_CONFIG_HOME/autostart/<name>.desktop) that starts the executable.
class CAutoStart
{
public:
    explicit CAutoStart(const QString &executablePath);

    QString entryPath() const;
    // True when the entry exists and starts this executable.
    bool isEnabled() const;
    // Writes or removes the entry; a refused write is silent (the check box
    // shows the real state on the next show).
    void apply(bool enabled) const;

private:
    QString execLine() const;

    QString m_executable;
};
