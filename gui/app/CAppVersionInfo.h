#pragma once

#include "SingletonHolder.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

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
// library about once every ten minutes, the first time a second after it
// starts. The main window offers the update while appUpdated(true) holds;
// startUpdate starts our updater, which downloads and runs nothing itself.
class CAppVersionInfo : public QThread
{
    Q_OBJECT
public:
    static constexpr int kCheckBufferSize = 1184;
    static constexpr int kVersionFieldSize = 32;
    static constexpr int kAddressFieldSize = 128;

    static CAppVersionInfo *Instance() { return SingletonHolder<CAppVersionInfo>::instance(); }
    static void UnInstance() { SingletonHolder<CAppVersionInfo>::release(); }

    const AppVersionRecord &getVersionInfo() const { return m_installed; }
    const AppVersionRecord &getChronotabVersionInfo() const { return m_chronotab; }
    bool hasVersionFile() const { return m_hasVersionFile; }
    AppVersionRecord availableVersion() const;
    bool isUpdateAvailable() const { return m_updateAvailable; }

    bool checkUpdate();
    bool startUpdate();

    // "V2.0.1.3.4567" -> 2, 0, 1, 3, 4567; fewer than five parts leave zeros.
    static void parseVersionNumbers(const QString &text, quint32 numbers[5]);
    // What the check sends for an installed record: "1.20.1.3" for V2.0.1.3.x.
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

    AppVersionRecord m_installed;
    AppVersionRecord m_available;
    AppVersionRecord m_chronotab;
    bool m_hasVersionFile = false;
    std::atomic<bool> m_updateAvailable{false};
    std::atomic<bool> m_running{true};
    mutable QMutex m_availableMutex;
};
