#include "CAppVersionInfo.h"

#include "AppPaths.h"
#include "CIniFile.h"
#include "Clock.h"
#include "GuiLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstring>
#include <iconv.h>

namespace {
const int kCheckPass = 6000;
const int kPassMs = 100;
const quint32 kCheckSecondNumber = 20;
// Bastrel's first check runs on the eleventh pass, about a second after
// start; Chronotab's pass count starts at 0.
const int kBastrelFirstPass = 5990;
std::atomic<int> g_passCounter{kBastrelFirstPass};

std::atomic<CAppVersionInfo::VersionEntry> g_ownEntry{CAppVersionInfo::VersionEntry::Bastrel};
// The gateway's check; the mutex keeps it from going while a check runs.
QMutex g_checkMutex;
CAppVersionInfo::UpdateCheck g_updateCheck;

QString fieldText(const char *field, int size)
{
    return QString::fromLocal8Bit(field, int(strnlen(field, size_t(size))));
}

QString decodeGb2312(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB2312");
    if (cd == iconv_t(-1))
        return QString::fromLocal8Bit(bytes);
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char *inPtr = in.data();
    char *outPtr = out.data();
    size_t inLeft = size_t(in.size());
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == size_t(-1))
        return QString::fromLocal8Bit(bytes);
    return QString::fromUtf8(out.constData(), int(out.size() - int(outLeft)));
}

// The raw bytes of one key: the INI reader decodes values as UTF-8, but
// info/appname is GB2312 text.
QByteArray rawValue(const QString &path, const QByteArray &section, const QByteArray &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray current;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            current = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const int equals = line.indexOf('=');
        if (current == section.toLower() && equals > 0 && line.left(equals).trimmed().toLower() == key.toLower())
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

void readRecord(const CIniFile &ini, const QString &group, AppVersionRecord &record)
{
    record.version = ini.value(group + "/version");
    CAppVersionInfo::parseVersionNumbers(record.version, record.numbers);
    record.releaseDate = QDateTime::fromString(ini.value(group + "/releasedate"), QStringLiteral("yyyyMMdd"));
    record.email = ini.value(group + "/email");
    record.homePage = ini.value(group + "/homepage");
    record.whatsNew = ini.value(group + "/whatsnew");
    record.updatable = ini.boolValue(group + "/updatable", false);
}

void readChronotabRecord(const CIniFile &ini, AppVersionRecord &record)
{
    readRecord(ini, QStringLiteral("ChronotabInfo"), record);
    record.appName = ini.value(QStringLiteral("ChronotabInfo/appname"));
}

void readBastrelRecord(const QString &path, const CIniFile &ini, AppVersionRecord &record)
{
    readRecord(ini, QStringLiteral("info"), record);
    record.supportText = ini.value(QStringLiteral("info/techSupport"));
    record.appName = decodeGb2312(rawValue(path, "info", "appname"));
}

QString versionFilePath() { return AppPaths::appDir() + QStringLiteral("/version.txt"); }
} // namespace

void CAppVersionInfo::setOwnEntry(VersionEntry entry) { g_ownEntry = entry; }
CAppVersionInfo::VersionEntry CAppVersionInfo::ownEntry() { return g_ownEntry; }

AppVersionRecord CAppVersionInfo::readInstalledVersion()
{
    const QString path = versionFilePath();
    const CIniFile ini(path);
    AppVersionRecord record;
    if (ownEntry() == VersionEntry::Chronotab)
        readChronotabRecord(ini, record);
    else
        readBastrelRecord(path, ini, record);
    return record;
}

void CAppVersionInfo::setUpdateCheck(UpdateCheck check)
{
    QMutexLocker lock(&g_checkMutex);
    g_updateCheck = std::move(check);
}

bool CAppVersionInfo::askForUpdate(char *buffer)
{
    QMutexLocker lock(&g_checkMutex);
    return g_updateCheck && g_updateCheck(buffer);
}

CAppVersionInfo::CAppVersionInfo()
{
    if (ownEntry() == VersionEntry::Chronotab)
        g_passCounter = 0;
    readVersionFile();
    start(QThread::InheritPriority);
}

CAppVersionInfo::~CAppVersionInfo()
{
    // The loop ends after its pass; a check in progress ends with its own
    // time-outs. The thread is never cut off in the middle of a call.
    m_running = false;
    quit();
    wait();
}

void CAppVersionInfo::readVersionFile()
{
    const QString path = versionFilePath();
    m_hasVersionFile = QFileInfo::exists(path);
    const CIniFile ini(path);
    readChronotabRecord(ini, m_chronotab);
    m_installed = readInstalledVersion();
}

void CAppVersionInfo::parseVersionNumbers(const QString &text, quint32 numbers[5])
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 5)
        return;
    QString first = parts.at(0);
    if (first.startsWith(QLatin1Char('V')))
        first.remove(0, 1);
    numbers[0] = first.toUInt();
    for (int i = 1; i < 5; ++i)
        numbers[i] = parts.at(i).toUInt();
}

// Chronotab's version carries the product number 20 in its third place: it
// sends its fourth and fifth numbers (V2.1.20.7.15 as 1.20.7.15).
QString CAppVersionInfo::checkVersionText(const AppVersionRecord &installed)
{
    const int last = ownEntry() == VersionEntry::Chronotab ? 4 : 3;
    return QString::asprintf("%d.%d.%d.%d", int(installed.numbers[0]) - 1, int(kCheckSecondNumber),
                             int(installed.numbers[last - 1]), int(installed.numbers[last]));
}

AppVersionRecord CAppVersionInfo::offeredVersion(const AppVersionRecord &installed, const QByteArray &buffer)
{
    const char *data = buffer.constData();
    const QStringList parts =
        fieldText(data, kVersionFieldSize).split(QLatin1Char('.'), Qt::KeepEmptyParts);
    AppVersionRecord offered;
    offered.numbers[0] = installed.numbers[0];
    offered.numbers[1] = kCheckSecondNumber;
    // A server version of fewer than four parts leaves the missing numbers 0.
    offered.numbers[2] = parts.size() > 2 ? parts.at(2).toUInt() : 0;
    offered.numbers[3] = parts.size() > 3 ? parts.at(3).toUInt() : 0;
    offered.updateAddress = fieldText(data + kVersionFieldSize, kAddressFieldSize);
    offered.whatsNew = fieldText(data + kVersionFieldSize + kAddressFieldSize,
                                 kCheckBufferSize - kVersionFieldSize - kAddressFieldSize);
    offered.version = QStringLiteral("V%1.%2.%3.%4")
                          .arg(offered.numbers[0])
                          .arg(offered.numbers[1])
                          .arg(offered.numbers[2])
                          .arg(offered.numbers[3]);
    return offered;
}

AppVersionRecord CAppVersionInfo::availableVersion() const
{
    QMutexLocker lock(&m_availableMutex);
    return m_available;
}

bool CAppVersionInfo::checkUpdate()
{
    QByteArray buffer(kCheckBufferSize, '\0');
    const QByteArray sent = checkVersionText(m_installed).toLocal8Bit().left(kVersionFieldSize - 1);
    std::memcpy(buffer.data(), sent.constData(), size_t(sent.size()));
    // Without the gateway there is no core library to ask.
    const bool available = askForUpdate(buffer.data());
    {
        QMutexLocker lock(&m_availableMutex);
        m_available = offeredVersion(m_installed, buffer);
    }
    m_updateAvailable = available;
    return available;
}

bool CAppVersionInfo::startUpdate()
{
    if (!m_updateAvailable)
        return false;
    qCDebug(lcBase) << "start run update";
    const QString appDir = AppPaths::appDir();
    const QString updates = appDir + QStringLiteral("/updates/");
    QDir().mkpath(updates);
    const QStringList arguments = {availableVersion().updateAddress, updates, QCoreApplication::applicationName(),
                                   appDir};
    const bool started = QProcess::startDetached(appDir + QStringLiteral("/Pavonet"), arguments);
    m_updateAvailable = false;
    m_running = false;
    emit appUpdated(false);
    return started;
}

void CAppVersionInfo::run()
{
    while (m_running) {
        if (g_passCounter++ == kCheckPass) {
            if (checkUpdate() && m_installed.updatable)
                emit appUpdated(true);
            g_passCounter = 0;
        }
        Clock::instance().sleepMs(kPassMs);
    }
}
