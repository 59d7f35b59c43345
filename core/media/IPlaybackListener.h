#pragma once

namespace tavrin {

class CDeviceFileSession;

// What device file sessions report to their owner, from SDK callback threads
// and from their monitor threads.
class IPlaybackListener
{
public:
    // Report kinds
    enum Kind {
        KindPlayProgress = 3,     // thousandths of a playback
        KindDownloadProgress = 4, // thousandths of a download
        KindByteProgress = 6,     // bytes done and in total
        // A transfer that stopped short, playback or download: silent for the
        // stall time, or its connection closed before the end.
        KindDownloadStalled = 9,
    };

    virtual ~IPlaybackListener() = default;
    virtual void onSessionEvent(int kind, CDeviceFileSession *session, int value) = 0;
};

} // namespace tavrin
