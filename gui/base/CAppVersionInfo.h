#pragma once

#include "CThread.h"
#include "SingletonHolder.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>

// One version description: the installed program, the scheduled-recording
// program, or what the update service offers.
struct AppVersionRecord
{
    QString appName;
    QString version;
    quint32 numbers[5] = {};
    QDateTime releaseDate;
    QString email;
    QString homePage;
    QString updateAddress; // the offered version only
    QString supportText;
    QString whatsNew;
    bool updatable = false;
};

// The installed version (version.txt in the application folder) and the
// update check: a thread that asks the update service through the core
// library about once every ten minutes. Bastrel's first check comes a second
// after the thread starts, Chronotab's after the first ten minutes. The main
// window offers the update while appUpdated(true) holds; startUpdate starts
// our updater, which downloads and runs nothing itself.
//
// Both programs use this class: each reads its own entry of version.txt as
// the installed version, and the check asks the core library through the
// gateway that has installed itself as the update check.
class CAppVersionInfo : public CThread
{
    Q_OBJECT
public:
    static constexpr int kCheckBufferSize = 1184;
    static constexpr int kVersionFieldSize = 32;
    static constexpr int kAddressFieldSize = 128;

    // The group of version.txt a program reads as its own.
    enum class VersionEntry { Bastrel, Chronotab };
    // Asks the core library whether a newer version exists (true), with the
    // 1184-byte check buffer.
    using UpdateCheck = std::function<bool(char *buffer)>;

    static CAppVersionInfo *Instance() { return SingletonHolder<CAppVersionInfo>::instance(); }
    static void UnInstance() { SingletonHolder<CAppVersionInfo>::release(); }

    // Chosen once at start, before the first Instance(); Bastrel's by default.
    static void setOwnEntry(VersionEntry entry);
    static VersionEntry ownEntry();
    // The own entry as the version file holds it now, without a check thread.
    static AppVersionRecord readInstalledVersion();
    // Set by the gateway while it exists; without one a check finds nothing.
    static void setUpdateCheck(UpdateCheck check);

    const AppVersionRecord &getVersionInfo() const { return m_installed; }
    const AppVersionRecord &getChronotabVersionInfo() const { return m_chronotab; }
    bool hasVersionFile() const { return m_hasVersionFile; }
    AppVersionRecord availableVersion() const;
    bool isUpdateAvailable() const { return m_updateAvailable; }

    bool checkUpdate();
    bool startUpdate();

    // "V2.0.1.3.4567" -> 2, 0, 1, 3, 4567; fewer than five parts leave zeros.
    static void parseVersionNumbers(const QString &text, quint32 numbers[5]);
    // What the check sends for an installed record: Bastrel "1.20.1.3" for
    // V2.0.1.3.x, Chronotab "1.20.7.15" for V2.1.20.7.15.
    static QString checkVersionText(const AppVersionRecord &installed);
    // The offered record for the server's version field.
    static AppVersionRecord offeredVersion(const AppVersionRecord &installed, const QByteArray &checkBuffer);

signals:
    void appUpdated(bool available);

protected:
    void run() override;

private:
    friend class SingletonHolder<CAppVersionInfo>;
    CAppVersionInfo();
    ~CAppVersionInfo() override;
    void readVersionFile();
    static bool askForUpdate(char *buffer);

    AppVersionRecord m_installed;
    AppVersionRecord m_available;
    AppVersionRecord m_chronotab;
    bool m_hasVersionFile = false;
    std::atomic<bool> m_updateAvailable{false};
    std::atomic<bool> m_running{true};
    mutable QMutex m_availableMutex;
};
