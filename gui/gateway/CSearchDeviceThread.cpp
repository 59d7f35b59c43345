#include "CSearchDeviceThread.h"

#include "CGlobalLogic.h"
#include "CModelManager.h"

CSearchDeviceThread::CSearchDeviceThread(QObject *parent) : CThread(parent)
{
    connect(this, &CSearchDeviceThread::searchStarted, CModelManager::Instance(),
            &CModelManager::onStartSearchDevice);
}

CSearchDeviceThread::~CSearchDeviceThread()
{
    wait();
}

void CSearchDeviceThread::setShowAddedDevices(bool show) { m_showAddedDevices = show; }
void CSearchDeviceThread::setSearchTime(int milliseconds) { m_searchTimeMs = milliseconds; }
void CSearchDeviceThread::setSearchMode(int mode) { m_searchMode = mode; }

void CSearchDeviceThread::run()
{
    const int timeMs = m_searchTimeMs;
    const bool showAdded = m_showAddedDevices;
    const int mode = m_searchMode;
    m_searchShowsAdded = showAdded;
    emit searchStateChanged(true);
    emit searchStarted();
    CGlobalLogic::Instance()->searchDevice(timeMs, showAdded, mode);
    emit searchStateChanged(false);
    emit searchEnded();
}
