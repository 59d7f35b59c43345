#include "CUserStores.h"

#include "CAlarmSettingManager.h"
#include "CChronotabManager.h"
#include "CLocalRecordSettings.h"
#include "CStorageManager.h"
#include "CTourInfoManager.h"
#include "CViewManager.h"

namespace tavrin {

bool CUserStores::open(const QString &userDir)
{
    bool ok = CChronotabManager::Instance()->open(userDir);
    ok = CStorageManager::Instance()->open(userDir) && ok;
    CLocalRecordSettings::Instance()->open(userDir); // reads the plans from storage.db
    ok = CTourInfoManager::Instance()->open(userDir) && ok;
    ok = CViewManager::Instance()->open(userDir) && ok;
    ok = CAlarmSettingManager::Instance()->open(userDir) && ok;
    // Both library instances follow the other's schedule changes.
    CChronotabManager::Instance()->startWatcher();
    return ok;
}

void CUserStores::close()
{
    CChronotabManager::Instance()->stopWatcher();
    CChronotabManager::Instance()->close();
    CLocalRecordSettings::Instance()->close();
    CStorageManager::Instance()->close();
    CTourInfoManager::Instance()->close();
    CViewManager::Instance()->close();
    CAlarmSettingManager::Instance()->close();
}

void CUserStores::release()
{
    close();
    CChronotabManager::UnInstance();
    CLocalRecordSettings::UnInstance();
    CStorageManager::UnInstance();
    CTourInfoManager::UnInstance();
    CViewManager::UnInstance();
    CAlarmSettingManager::UnInstance();
}

} // namespace tavrin
