#pragma once

#include "CGatewayBase.h"
#include "CWindowBindings.h"

// Chronotab's gateway to the core library: one instance, created at start-up
// in the GUI thread, which initialises the library as the scheduled-recording
// client; releasing it ends the library. The wrappers, the signals and the
// notification mapping are the ones both programs share (CGatewayBase);
// Chronotab adds alarm-linked recording: a device alarm's beginning starts
// the alarm recording of its channel and its end stops it.
class CGlobalLogic : public CGatewayBase
{
    Q_OBJECT

public:
    static CGlobalLogic *Instance();
    static void UnInstance();

    // Chronotab's texts of result codes: the shared table without the codes
    // Chronotab does not know.
    static QString getErrorString(int code);
    // The shared character check and progress callback under Chronotab's names.
    static int checkPasswordChars(const QString &text, int mode);
    static void playbackPosCallback(int window, int value, int64_t seconds, void *userData);

    // A stop that succeeded says so with playbackStoped(true, 0, 0, 0).
    int stopPlayback(int window);
    // Stops every channel of the device and the windows from *firstWindow
    // on, then opens channel j in window *firstWindow + j while that stays
    // below limitA + limitB; *firstWindow becomes the last window opened.
    // The device record's read result, or the read's failure.
    int startDevicePreview(long device, int *firstWindow, int limitA, int stream, int limitB);
    // projectAdded for every tour project; 1.
    int loadTourProjects();
    // 1 when a tour project has that name, else 0.
    int isTourProjectNameExist(const QString &name);
    int startTour(int project);
    // The download reports through playbackPosCallback; 1 when it started,
    // else the library's failure.
    int downloadByTime(Tavrin_DownloadByTimeInfo *request);

public slots:
    void onAlarmInfo(Tavrin_LogInfo record) override;

protected:
    bool mapProgramEvent(const ClientEvent &event) override;
    CWindowBindings &windowBindings() override { return m_windows; }
    QString resultText(int code) const override;

private:
    CGlobalLogic();
    ~CGlobalLogic() override;

    static CGlobalLogic *s_instance;
    CWindowBindings m_windows;
};
