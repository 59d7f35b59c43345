#include "CErrorLog.h"

#include "AppPaths.h"
#include "Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tavrin {

namespace {
std::mutex g_errorLogMutex;
CErrorLog *g_errorLog = nullptr;
}

CErrorLog *CErrorLog::Instance()
{
    std::lock_guard<std::mutex> lock(g_errorLogMutex);
    if (!g_errorLog) {
        g_errorLog = new CErrorLog;
        g_errorLog->start(QThread::LowPriority);
    }
    return g_errorLog;
}

void CErrorLog::UnInstance()
{
    std::lock_guard<std::mutex> lock(g_errorLogMutex);
    delete g_errorLog;
    g_errorLog = nullptr;
}

CErrorLog::CErrorLog() = default;

CErrorLog::~CErrorLog()
{
    m_stopping = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wake.notify_all();
    }
    wait();
}

QString CErrorLog::maskSecrets(const QString &line)
{
    static const QRegularExpression secret(
        QStringLiteral("((?:password|passwd|pwd|pass|secret|key)\\s*[=:]\\s*)(\"[^\"]*\"|\\S+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = line;
    masked.replace(secret, QStringLiteral("\\1***"));
    return masked;
}

void CErrorLog::write(const QString &line)
{
    const QString stamped = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz "))
                            + maskSecrets(line);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.append(stamped);
    m_wake.notify_one();
}

void CErrorLog::flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.notify_one();
    m_drained.wait(lock, [this] { return m_queue.isEmpty() && !m_writing; });
}

QString CErrorLog::currentFilePath() const
{
    return AppPaths::errorLogDir() + QLatin1Char('/')
           + Clock::instance().now().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

void CErrorLog::writeLines(const QStringList &lines)
{
    if (!AppPaths::makeDirectories(AppPaths::errorLogDir()))
        return;
    const QString path = currentFilePath();
    // A full file is moved aside once, so a runaway writer can't fill the disk.
    if (QFileInfo(path).size() > MaxFileBytes) {
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    for (const QString &line : lines)
        file.write(line.toUtf8() + '\n');
}

void CErrorLog::run()
{
    for (;;) {
        QStringList lines;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_queue.isEmpty()) {
                m_drained.notify_all();
                if (m_stopping)
                    return;
                m_wake.wait(lock);
                continue;
            }
            lines.swap(m_queue);
            m_writing = true;
        }
        writeLines(lines);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_writing = false;
        m_drained.notify_all();
    }
}

} // namespace tavrin
