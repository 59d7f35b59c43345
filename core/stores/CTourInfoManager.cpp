#include "CTourInfoManager.h"

#include "TextField.h"

#include <QSqlQuery>

namespace tavrin {

namespace {
QMutex g_tourInfoManagerMutex;
CTourInfoManager *g_tourInfoManager = nullptr;

QStringList tourSchema()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS Groups(ID INTEGER PRIMARY KEY, Name TEXT NOT NULL UNIQUE)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Projects(TourIndex INTEGER PRIMARY KEY, GroupID INTEGER,"
                       " Name TEXT, StayTime INTEGER, WindowMode INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Bindings(TourIndex INTEGER NOT NULL, Window INTEGER NOT NULL,"
                       " IsValid INTEGER, DeviceID INTEGER, Channel INTEGER, Stream INTEGER,"
                       " PRIMARY KEY(TourIndex, Window))"),
        QStringLiteral("PRAGMA user_version = 1"),
    };
}
} // namespace

CTourInfoManager *CTourInfoManager::Instance()
{
    QMutexLocker lock(&g_tourInfoManagerMutex);
    if (!g_tourInfoManager)
        g_tourInfoManager = new CTourInfoManager;
    return g_tourInfoManager;
}

void CTourInfoManager::UnInstance()
{
    QMutexLocker lock(&g_tourInfoManagerMutex);
    delete g_tourInfoManager;
    g_tourInfoManager = nullptr;
}

CTourInfoManager::CTourInfoManager() : CSqliteStore(QStringLiteral("tour"), tourSchema())
{
}

bool CTourInfoManager::open(const QString &userDir)
{
    QMutexLocker lock(&m_iterMutex);
    m_groupWalk.clear();
    m_projectWalk.clear();
    return CSqliteStore::open(userDir + QStringLiteral("/tour.db"));
}

int CTourInfoManager::countOf(const QString &sql, const QVariantList &values)
{
    QSqlQuery q;
    return exec(sql, values, &q) && q.next() ? q.value(0).toInt() : 0;
}

// ---- groups -------------------------------------------------------------

int CTourInfoManager::appendGroup(Tavrin_TourGroupInfo *group)
{
    if (!group)
        return 0;
    int newId = 0;
    const bool stored = transaction([&] {
        newId = countOf(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM Groups"));
        return newId > 0
            && exec(QStringLiteral("INSERT INTO Groups(ID, Name) VALUES(?, ?)"), {newId, fieldText(group->Name)});
    });
    if (!stored)
        return 0;
    group->ID = newId;
    return newId;
}

int CTourInfoManager::editGroup(int id, const Tavrin_TourGroupInfo &group)
{
    QSqlQuery q;
    if (!exec(QStringLiteral("UPDATE Groups SET Name = ? WHERE ID = ?"), {fieldText(group.Name), id}, &q))
        return 0;
    return q.numRowsAffected() > 0 ? 1 : 0;
}

int CTourInfoManager::removeGroup(int id)
{
    bool found = false;
    const bool done = transaction([&] {
        QSqlQuery q;
        if (!exec(QStringLiteral("DELETE FROM Groups WHERE ID = ?"), {id}, &q))
            return false;
        found = q.numRowsAffected() > 0;
        return exec(QStringLiteral("DELETE FROM Bindings WHERE TourIndex IN"
                                   " (SELECT TourIndex FROM Projects WHERE GroupID = ?)"),
                    {id})
            && exec(QStringLiteral("DELETE FROM Projects WHERE GroupID = ?"), {id});
    });
    return done && found ? 1 : 0;
}

QVector<Tavrin_TourGroupInfo> CTourInfoManager::readGroups(int onlyId, bool filter)
{
    QVector<Tavrin_TourGroupInfo> out;
    QSqlQuery q;
    const bool ok = filter ? exec(QStringLiteral("SELECT ID, Name FROM Groups WHERE ID = ?"), {onlyId}, &q)
                           : exec(QStringLiteral("SELECT ID, Name FROM Groups ORDER BY ID"), {}, &q);
    if (!ok)
        return out;
    while (q.next()) {
        Tavrin_TourGroupInfo g;
        g.ID = q.value(0).toInt();
        setField(g.Name, q.value(1).toString());
        out << g;
    }
    return out;
}

std::optional<Tavrin_TourGroupInfo> CTourInfoManager::group(int id)
{
    const auto found = readGroups(id, true);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

int CTourInfoManager::groupCount()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM Groups"));
}

std::optional<Tavrin_TourGroupInfo> CTourInfoManager::firstGroup()
{
    const auto groups = readGroups();
    QMutexLocker lock(&m_iterMutex);
    m_groupWalk = groups;
    m_groupPos = 0;
    if (m_groupWalk.isEmpty())
        return std::nullopt;
    return m_groupWalk.at(m_groupPos++);
}

std::optional<Tavrin_TourGroupInfo> CTourInfoManager::nextGroup()
{
    QMutexLocker lock(&m_iterMutex);
    if (m_groupPos >= m_groupWalk.size())
        return std::nullopt;
    return m_groupWalk.at(m_groupPos++);
}

// ---- projects -----------------------------------------------------------

bool CTourInfoManager::writeBindings(int tourIndex, const Tavrin_ProjectInfo &project)
{
    if (!exec(QStringLiteral("DELETE FROM Bindings WHERE TourIndex = ?"), {tourIndex}))
        return false;
    for (int w = 0; w < TAVRIN_PROJECT_WINDOWS; ++w) {
        const Tavrin_ProjectWindowInfo &b = project.Windows[w];
        if (!b.isValid)
            continue;
        if (!exec(QStringLiteral("INSERT INTO Bindings(TourIndex, Window, IsValid, DeviceID, Channel, Stream)"
                                 " VALUES(?, ?, ?, ?, ?, ?)"),
                  {tourIndex, w, int(b.isValid), b.DeviceID, b.Channel, b.Stream}))
            return false;
    }
    return true;
}

int CTourInfoManager::appendProject(Tavrin_ProjectInfo *project)
{
    if (!project)
        return 0;
    int newIndex = 0;
    const bool stored = transaction([&] {
        newIndex = countOf(QStringLiteral("SELECT COALESCE(MAX(TourIndex), 0) + 1 FROM Projects"));
        return newIndex > 0
            && exec(QStringLiteral("INSERT INTO Projects(TourIndex, GroupID, Name, StayTime, WindowMode)"
                                   " VALUES(?, ?, ?, ?, ?)"),
                    {newIndex, project->GroupID, fieldText(project->Name), project->StayTime, project->WindowMode})
            && writeBindings(newIndex, *project);
    });
    if (!stored)
        return 0;
    project->TourIndex = newIndex;
    return newIndex;
}

int CTourInfoManager::editProject(int tourIndex, const Tavrin_ProjectInfo &project)
{
    bool found = false;
    const bool done = transaction([&] {
        QSqlQuery q;
        if (!exec(QStringLiteral("UPDATE Projects SET GroupID = ?, Name = ?, StayTime = ?, WindowMode = ?"
                                 " WHERE TourIndex = ?"),
                  {project.GroupID, fieldText(project.Name), project.StayTime, project.WindowMode, tourIndex}, &q))
            return false;
        found = q.numRowsAffected() > 0;
        return found && writeBindings(tourIndex, project);
    });
    return done && found ? 1 : 0;
}

int CTourInfoManager::removeProject(int tourIndex)
{
    bool found = false;
    const bool done = transaction([&] {
        QSqlQuery q;
        if (!exec(QStringLiteral("DELETE FROM Projects WHERE TourIndex = ?"), {tourIndex}, &q))
            return false;
        found = q.numRowsAffected() > 0;
        return exec(QStringLiteral("DELETE FROM Bindings WHERE TourIndex = ?"), {tourIndex});
    });
    return done && found ? 1 : 0;
}

QVector<Tavrin_ProjectInfo> CTourInfoManager::readProjects(int onlyIndex, bool filter)
{
    QVector<Tavrin_ProjectInfo> out;
    QSqlQuery q;
    const QString select = QStringLiteral("SELECT TourIndex, GroupID, Name, StayTime, WindowMode FROM Projects");
    const bool ok = filter ? exec(select + QStringLiteral(" WHERE TourIndex = ?"), {onlyIndex}, &q)
                           : exec(select + QStringLiteral(" ORDER BY TourIndex"), {}, &q);
    if (!ok)
        return out;
    while (q.next()) {
        Tavrin_ProjectInfo p;
        p.TourIndex = q.value(0).toInt();
        p.GroupID = q.value(1).toInt();
        setField(p.Name, q.value(2).toString());
        p.StayTime = q.value(3).toInt();
        p.WindowMode = q.value(4).toInt();
        out << p;
    }
    q.finish();
    for (Tavrin_ProjectInfo &p : out) {
        QSqlQuery b;
        if (!exec(QStringLiteral("SELECT Window, IsValid, DeviceID, Channel, Stream FROM Bindings WHERE TourIndex = ?"),
                  {p.TourIndex}, &b))
            continue;
        while (b.next()) {
            const int w = b.value(0).toInt();
            if (w < 0 || w >= TAVRIN_PROJECT_WINDOWS)
                continue;
            Tavrin_ProjectWindowInfo &entry = p.Windows[w];
            entry.isValid = uint8_t(b.value(1).toInt());
            entry.DeviceID = b.value(2).toInt();
            entry.Channel = b.value(3).toInt();
            entry.Stream = b.value(4).toInt();
        }
    }
    return out;
}

std::optional<Tavrin_ProjectInfo> CTourInfoManager::project(int tourIndex)
{
    const auto found = readProjects(tourIndex, true);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

int CTourInfoManager::projectCount()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM Projects"));
}

int CTourInfoManager::projectCountByGroup(int groupId)
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM Projects WHERE GroupID = ?"), {groupId});
}

std::optional<Tavrin_ProjectInfo> CTourInfoManager::firstProject()
{
    const auto projects = readProjects();
    QMutexLocker lock(&m_iterMutex);
    m_projectWalk = projects;
    m_projectPos = 0;
    if (m_projectWalk.isEmpty())
        return std::nullopt;
    return m_projectWalk.at(m_projectPos++);
}

std::optional<Tavrin_ProjectInfo> CTourInfoManager::nextProject()
{
    QMutexLocker lock(&m_iterMutex);
    if (m_projectPos >= m_projectWalk.size())
        return std::nullopt;
    return m_projectWalk.at(m_projectPos++);
}

} // namespace tavrin
