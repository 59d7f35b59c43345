#pragma once

#include "CSqliteStore.h"
#include "TavrinTypes.h"

#include <QMutex>
#include <QVector>
#include <optional>

namespace tavrin {

// view.db of the logged-in user: saved views (a name, a window count and the
// channels of up to 64 windows). View names are unique.
class CViewManager : public CSqliteStore
{
public:
    static CViewManager *Instance();
    static void UnInstance();

    CViewManager();

    // Opens <userDir>/view.db.
    bool open(const QString &userDir);

    bool nameExists(const QString &name);
    // Stores the view under a new ID (written into the record) and answers
    // it; -33 when the name is taken, 0 when the store fails.
    int createView(Tavrin_ViewProjectInfo *view);
    int removeView(int id);                                  // 1 or 0
    std::optional<Tavrin_ViewProjectInfo> view(int id);
    std::optional<Tavrin_ViewProjectInfo> firstView();
    std::optional<Tavrin_ViewProjectInfo> nextView();

private:
    QVector<Tavrin_ViewProjectInfo> readViews(int onlyId = -1, bool filter = false);

    QMutex m_iterMutex;
    QVector<Tavrin_ViewProjectInfo> m_walk;
    int m_walkPos = 0;
};

} // namespace tavrin
