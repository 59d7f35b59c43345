// Exports of tours and saved views.
#include "CPlayWindowManager.h"
#include "CTourInfoManager.h"
#include "CViewManager.h"
#include "TavrinClient.h"
#include "TextField.h"

using namespace tavrin;

namespace {
// Copies an iteration step: -1 without out, -2 when there is none, 1.
template <typename T>
int walkResult(const std::optional<T> &found, T *out)
{
    if (!found)
        return TAVRIN_ERR_NOT_FOUND;
    *out = *found;
    return TAVRIN_OK;
}

template <typename T>
int lookupResult(const std::optional<T> &found, T *out)
{
    if (!found)
        return 0;
    *out = *found;
    return TAVRIN_OK;
}

constexpr int ViewWindowLimit = 500;
} // namespace

TAVRIN_API int Tavrin_Client_AppendTourGroup(Tavrin_TourGroupInfo *group)
{
    if (!group)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return CTourInfoManager::Instance()->appendGroup(group);
}

TAVRIN_API int Tavrin_Client_EditTourGroup(int id, Tavrin_TourGroupInfo *group)
{
    if (!group)
        return 0;
    return CTourInfoManager::Instance()->editGroup(id, *group);
}

TAVRIN_API int Tavrin_Client_RemoveTourGroup(int id)
{
    return CTourInfoManager::Instance()->removeGroup(id);
}

TAVRIN_API int Tavrin_Client_GetFirstTourGroup(Tavrin_TourGroupInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return walkResult(CTourInfoManager::Instance()->firstGroup(), out);
}

TAVRIN_API int Tavrin_Client_GetNextTourGroup(Tavrin_TourGroupInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return walkResult(CTourInfoManager::Instance()->nextGroup(), out);
}

TAVRIN_API int Tavrin_Client_GetTourGroup(int id, Tavrin_TourGroupInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return lookupResult(CTourInfoManager::Instance()->group(id), out);
}

TAVRIN_API int Tavrin_Client_GetTourGroupCount()
{
    return CTourInfoManager::Instance()->groupCount();
}

TAVRIN_API int Tavrin_Client_AppendTourProject(Tavrin_ProjectInfo *project)
{
    if (!project)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return CTourInfoManager::Instance()->appendProject(project);
}

TAVRIN_API int Tavrin_Client_EditTourProject(int tourIndex, Tavrin_ProjectInfo *project)
{
    if (!project)
        return 0;
    return CTourInfoManager::Instance()->editProject(tourIndex, *project);
}

TAVRIN_API int Tavrin_Client_RemoveTourProject(int tourIndex)
{
    return CTourInfoManager::Instance()->removeProject(tourIndex);
}

TAVRIN_API int Tavrin_Client_GetFirstTourProject(Tavrin_ProjectInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return walkResult(CTourInfoManager::Instance()->firstProject(), out);
}

TAVRIN_API int Tavrin_Client_GetNextTourProject(Tavrin_ProjectInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return walkResult(CTourInfoManager::Instance()->nextProject(), out);
}

TAVRIN_API int Tavrin_Client_GetTourProject(int tourIndex, Tavrin_ProjectInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return lookupResult(CTourInfoManager::Instance()->project(tourIndex), out);
}

TAVRIN_API int Tavrin_Client_GetTourProjectsCount()
{
    return CTourInfoManager::Instance()->projectCount();
}

TAVRIN_API int Tavrin_Client_GetTourProjectsCountByGroupID(int groupId)
{
    return CTourInfoManager::Instance()->projectCountByGroup(groupId);
}

TAVRIN_API int Tavrin_Client_CreateViewProject(const char *name, int firstWindow, int windowCount)
{
    if (!name || firstWindow < 0 || windowCount < 0 || firstWindow + windowCount >= ViewWindowLimit)
        return TAVRIN_ERR_BAD_ARGUMENT;
    Tavrin_ViewProjectInfo view;
    setField(view.Name, name);
    if (CViewManager::Instance()->nameExists(fieldText(view.Name)))
        return TAVRIN_ERR_VIEW_NAME_EXISTS;
    view.WindowMode = windowCount;
    bool anyVideo = false;
    // The record holds 64 windows; a longer range keeps its first 64.
    for (int i = 0; i < std::min(windowCount, int(TAVRIN_PROJECT_WINDOWS)); ++i) {
        const CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(firstWindow + i);
        if (!window || window->getPlayState() != CPlayWindow::StatePlaying)
            continue;
        Tavrin_ProjectWindowInfo &entry = view.Windows[i];
        entry.isValid = 1;
        entry.DeviceID = window->getDeviceId();
        entry.Channel = window->getChannel();
        entry.Stream = window->getStreamType();
        anyVideo = true;
    }
    if (!anyVideo)
        return TAVRIN_ERR_NOTHING_PLAYING;
    return CViewManager::Instance()->createView(&view);
}

TAVRIN_API int Tavrin_Client_GetFirstViewProject(Tavrin_ViewProjectInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return walkResult(CViewManager::Instance()->firstView(), out);
}

TAVRIN_API int Tavrin_Client_GetNextViewProject(Tavrin_ViewProjectInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return walkResult(CViewManager::Instance()->nextView(), out);
}

TAVRIN_API int Tavrin_Client_GetViewProject(int id, Tavrin_ViewProjectInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return lookupResult(CViewManager::Instance()->view(id), out);
}

TAVRIN_API int Tavrin_Client_RemoveViewProject(int id)
{
    return CViewManager::Instance()->removeView(id);
}
