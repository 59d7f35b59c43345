#pragma once

#include "CThread.h"
#include <atomic>

// The LAN search: the core library's search blocks for the whole search
// time, so it runs here. Results reach model 5 of CModelManager through the
// gateway's signals, queued behind this thread's searchStarted().
class CSearchDeviceThread : public CThread
{
    Q_OBJECT
public:
    explicit CSearchDeviceThread(QObject *parent = nullptr);
    // Waits for a running search; the search time bounds it.
    ~CSearchDeviceThread() override;

    // Read once when a search starts: a change during a search applies to the next one.
    void setShowAddedDevices(bool show);
    void setSearchTime(int milliseconds);
    // 0 IPv4, 1 IPv6.
    void setSearchMode(int mode);
    // The show-added flag of the search now running (or of the last one).
    bool searchShowsAddedDevices() const { return m_searchShowsAdded; }

signals:
    void searchStateChanged(bool searching);
    void searchStarted();
    void searchEnded();

protected:
    void run() override;

private:
    std::atomic<int> m_searchMode{0};
    std::atomic<int> m_searchTimeMs{5000};
    std::atomic<bool> m_showAddedDevices{false};
    std::atomic<bool> m_searchShowsAdded{false};
};
