#include "CViewManager.h"

#include "TextField.h"

#include <QSqlQuery>

namespace tavrin {

namespace {
QMutex g_viewManagerMutex;
CViewManager *g_viewManager = nullptr;

QStringList viewSchema()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS Views(ID INTEGER PRIMARY KEY, Name TEXT NOT NULL UNIQUE,"
                       " WindowMode INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS ViewWindows(ViewID INTEGER NOT NULL, Window INTEGER NOT NULL,"
                       " HasVideo INTEGER, DeviceID INTEGER, Channel INTEGER, Stream INTEGER,"
                       " PRIMARY KEY(ViewID, Window))"),
        QStringLiteral("PRAGMA user_version = 1"),
    };
}
} // namespace

CViewManager *CViewManager::Instance()
{
    QMutexLocker lock(&g_viewManagerMutex);
    if (!g_viewManager)
        g_viewManager = new CViewManager;
    return g_viewManager;
}

void CViewManager::UnInstance()
{
    QMutexLocker lock(&g_viewManagerMutex);
    delete g_viewManager;
    g_viewManager = nullptr;
}

CViewManager::CViewManager() : CSqliteStore(QStringLiteral("view"), viewSchema())
{
}

bool CViewManager::open(const QString &userDir)
{
    QMutexLocker lock(&m_iterMutex);
    m_walk.clear();
    return CSqliteStore::open(userDir + QStringLiteral("/view.db"));
}

bool CViewManager::nameExists(const QString &name)
{
    QSqlQuery q;
    return exec(QStringLiteral("SELECT 1 FROM Views WHERE Name = ?"), {name}, &q) && q.next();
}

int CViewManager::createView(Tavrin_ViewProjectInfo *view)
{
    if (!view)
        return 0;
    const QString name = fieldText(view->Name);
    if (nameExists(name))
        return TAVRIN_ERR_VIEW_NAME_EXISTS;
    int newId = 0;
    const bool stored = transaction([&] {
        QSqlQuery q;
        if (!exec(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM Views"), {}, &q) || !q.next())
            return false;
        newId = q.value(0).toInt();
        if (!exec(QStringLiteral("INSERT INTO Views(ID, Name, WindowMode) VALUES(?, ?, ?)"),
                  {newId, name, view->WindowMode}))
            return false;
        for (int w = 0; w < TAVRIN_PROJECT_WINDOWS; ++w) {
            const Tavrin_ProjectWindowInfo &b = view->Windows[w];
            if (b.isValid
                && !exec(QStringLiteral("INSERT INTO ViewWindows(ViewID, Window, HasVideo, DeviceID, Channel, Stream)"
                                        " VALUES(?, ?, ?, ?, ?, ?)"),
                         {newId, w, int(b.isValid), b.DeviceID, b.Channel, b.Stream}))
                return false;
        }
        return true;
    });
    if (!stored)
        return nameExists(name) ? TAVRIN_ERR_VIEW_NAME_EXISTS : 0;
    view->ID = newId;
    return newId;
}

int CViewManager::removeView(int id)
{
    bool found = false;
    const bool done = transaction([&] {
        QSqlQuery q;
        if (!exec(QStringLiteral("DELETE FROM Views WHERE ID = ?"), {id}, &q))
            return false;
        found = q.numRowsAffected() > 0;
        return exec(QStringLiteral("DELETE FROM ViewWindows WHERE ViewID = ?"), {id});
    });
    return done && found ? 1 : 0;
}

QVector<Tavrin_ViewProjectInfo> CViewManager::readViews(int onlyId, bool filter)
{
    QVector<Tavrin_ViewProjectInfo> out;
    QSqlQuery q;
    const QString select = QStringLiteral("SELECT ID, Name, WindowMode FROM Views");
    const bool ok = filter ? exec(select + QStringLiteral(" WHERE ID = ?"), {onlyId}, &q)
                           : exec(select + QStringLiteral(" ORDER BY ID"), {}, &q);
    if (!ok)
        return out;
    while (q.next()) {
        Tavrin_ViewProjectInfo v;
        v.ID = q.value(0).toInt();
        setField(v.Name, q.value(1).toString());
        v.WindowMode = q.value(2).toInt();
        out << v;
    }
    q.finish();
    for (Tavrin_ViewProjectInfo &v : out) {
        QSqlQuery b;
        if (!exec(QStringLiteral("SELECT Window, HasVideo, DeviceID, Channel, Stream FROM ViewWindows WHERE ViewID = ?"),
                  {v.ID}, &b))
            continue;
        while (b.next()) {
            const int w = b.value(0).toInt();
            if (w < 0 || w >= TAVRIN_PROJECT_WINDOWS)
                continue;
            Tavrin_ProjectWindowInfo &entry = v.Windows[w];
            entry.isValid = uint8_t(b.value(1).toInt());
            entry.DeviceID = b.value(2).toInt();
            entry.Channel = b.value(3).toInt();
            entry.Stream = b.value(4).toInt();
        }
    }
    return out;
}

std::optional<Tavrin_ViewProjectInfo> CViewManager::view(int id)
{
    const auto found = readViews(id, true);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

std::optional<Tavrin_ViewProjectInfo> CViewManager::firstView()
{
    const auto views = readViews();
    QMutexLocker lock(&m_iterMutex);
    m_walk = views;
    m_walkPos = 0;
    if (m_walk.isEmpty())
        return std::nullopt;
    return m_walk.at(m_walkPos++);
}

std::optional<Tavrin_ViewProjectInfo> CViewManager::nextView()
{
    QMutexLocker lock(&m_iterMutex);
    if (m_walkPos >= m_walk.size())
        return std::nullopt;
    return m_walk.at(m_walkPos++);
}

} // namespace tavrin
