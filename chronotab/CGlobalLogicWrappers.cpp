// The gateway methods Chronotab has beside the shared ones: previews of a
// whole device, tours, the download by time and the playback stop.
#include "CGlobalLogic.h"

#include "TextField.h"

int CGlobalLogic::stopPlayback(int window)
{
    const int result = CGatewayBase::stopPlayback(window);
    if (result > 0)
        emit playbackStoped(true, 0, 0, 0);
    return result;
}

int CGlobalLogic::startDevicePreview(long device, int *firstWindow, int limitA, int stream, int limitB)
{
    Tavrin_DeviceInfo info;
    const int read = getDeviceInfo(int(device), &info);
    if (read <= 0 || !firstWindow)
        return read;
    const int channels = channelCount(info);
    const int first = *firstWindow;
    const int end = limitA + limitB;
    for (int i = 0; i < channels; ++i) {
        stopPreview(int(device), i);
        if (first + i < end)
            stopPreviewByWnd(first + i);
    }
    for (int j = 0; j < channels && first + j < end; ++j) {
        const int window = first + j;
        // The window's own binding goes, so every window opened keeps its binding.
        windowBindings().removeWindowBindingByWnd(window);
        windowBindings().addWindowBinding(int(device), j, window, stream, false, false);
        Tavrin_Client_StartPreview(int(device), window, j, stream, 1);
        *firstWindow = window;
    }
    return read;
}

int CGlobalLogic::loadTourProjects()
{
    Tavrin_ProjectInfo project;
    for (int result = Tavrin_Client_GetFirstTourProject(&project); result > 0;
         result = Tavrin_Client_GetNextTourProject(&project))
        emit projectAdded(project);
    return 1;
}

int CGlobalLogic::isTourProjectNameExist(const QString &name)
{
    Tavrin_ProjectInfo project;
    for (int result = Tavrin_Client_GetFirstTourProject(&project); result > 0;
         result = Tavrin_Client_GetNextTourProject(&project)) {
        if (QString::fromLocal8Bit(TextField::readBytes(project.Name, sizeof project.Name)) == name)
            return 1;
    }
    return 0;
}

int CGlobalLogic::startTour(int project) { return Tavrin_Client_StartTour(project, 0); }

// A download the library refuses keeps its failure: 1 would read as started.
int CGlobalLogic::downloadByTime(Tavrin_DownloadByTimeInfo *request)
{
    const int result = Tavrin_Client_DownloadByTime(request, &CGlobalLogic::playbackPosCallback, this);
    return result > 0 ? 1 : result;
}
