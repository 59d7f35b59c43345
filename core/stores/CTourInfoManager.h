#pragma once

#include "CSqliteStore.h"
#include "TavrinTypes.h"

#include <QMutex>
#include <QVector>
#include <optional>

namespace tavrin {

// tour.db of the logged-in user: tour groups and their projects with the
// window bindings of each project. Lists come in store order (ascending ID
// and tour index); first/next walk a snapshot taken by the first call.
class CTourInfoManager : public CSqliteStore
{
public:
    static CTourInfoManager *Instance();
    static void UnInstance();

    CTourInfoManager();

    // Opens <userDir>/tour.db.
    bool open(const QString &userDir);

    // Groups. append answers the new ID (from 1 up, written into the record)
    // or 0; group names are unique.
    int appendGroup(Tavrin_TourGroupInfo *group);
    int editGroup(int id, const Tavrin_TourGroupInfo &group);   // 1 or 0
    // Removes the group with its projects and their bindings, all or nothing.
    int removeGroup(int id);                                    // 1 or 0
    std::optional<Tavrin_TourGroupInfo> group(int id);
    int groupCount();
    std::optional<Tavrin_TourGroupInfo> firstGroup();
    std::optional<Tavrin_TourGroupInfo> nextGroup();

    // Projects. append sets TourIndex to the highest held plus 1, writes it
    // into the record and answers it (0 on failure).
    int appendProject(Tavrin_ProjectInfo *project);
    int editProject(int tourIndex, const Tavrin_ProjectInfo &project);   // 1 or 0
    int removeProject(int tourIndex);                                    // 1 or 0
    std::optional<Tavrin_ProjectInfo> project(int tourIndex);
    int projectCount();
    int projectCountByGroup(int groupId);
    std::optional<Tavrin_ProjectInfo> firstProject();
    std::optional<Tavrin_ProjectInfo> nextProject();
    // Every project in store order, without touching the first/next walk.
    QVector<Tavrin_ProjectInfo> allProjects() { return readProjects(); }

private:
    QVector<Tavrin_TourGroupInfo> readGroups(int onlyId = -1, bool filter = false);
    QVector<Tavrin_ProjectInfo> readProjects(int onlyIndex = -1, bool filter = false);
    bool writeBindings(int tourIndex, const Tavrin_ProjectInfo &project);
    int countOf(const QString &sql, const QVariantList &values = {});

    QMutex m_iterMutex;
    QVector<Tavrin_TourGroupInfo> m_groupWalk;
    int m_groupPos = 0;
    QVector<Tavrin_ProjectInfo> m_projectWalk;
    int m_projectPos = 0;
};

} // namespace tavrin
