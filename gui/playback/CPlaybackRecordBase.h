#pragma once

#include <QWidget>

// Common base of the playback page's record panels. The page sends the tool
// panel's controls through these operations without knowing which panel is
// in use. onPlayOrPause, onPlayRecord, onPlaybackFasted and onPlaybackSlowed
// take a window index (relative to firstWindow()); StopPlayback, onPreFrame
// and onNextFrame take a global window number.
class CPlaybackRecordBase : public QWidget
{
public:
    CPlaybackRecordBase(int firstWindow, QWidget *parent);

    int firstWindow() const { return m_firstWindow; }

    virtual void onPlayOrPause(int index) { Q_UNUSED(index); }
    virtual void StopPlayback(int window) { Q_UNUSED(window); }
    virtual void onPreFrame(int window) { Q_UNUSED(window); }
    virtual void onNextFrame(int window) { Q_UNUSED(window); }
    virtual void onPlayRecord(int index) { Q_UNUSED(index); }
    virtual void onPlaybackFasted(int index) { Q_UNUSED(index); }
    virtual void onPlaybackSlowed(int index) { Q_UNUSED(index); }

private:
    const int m_firstWindow;
};
