#include "CCloudAccount.h"

#include "AppPaths.h"
#include "CErrorLog.h"
#include "CIniFile.h"
#include "OrvantaCloudClient.h"
#include "TavrinTypes.h"
#include "TextField.h"

#include <cstring>
#include <memory>

namespace tavrin {

namespace {
const char *const DefaultUpdateServer = "update.orvanta.example";
constexpr int DefaultUpdatePort = 9100;
constexpr int MaxUpdatePictures = 64;
// The update test sends the name of one picture the client holds.
const char *const UpdatePictureName = "logo";

constexpr int VersionSize = 32;
constexpr int AddressSize = 128;
constexpr int NotesSize = 1024;
}

CCloudAccount *CCloudAccount::Instance()
{
    static CCloudAccount instance;
    return &instance;
}

QString CCloudAccount::updateServer()
{
    return CIniFile(AppPaths::globalConfigPath()).value(QStringLiteral("Update/Server"),
                                                        QString::fromLatin1(DefaultUpdateServer));
}

int CCloudAccount::updatePort()
{
    return CIniFile(AppPaths::globalConfigPath()).intValue(QStringLiteral("Update/Port"), DefaultUpdatePort);
}

int CCloudAccount::checkAppUpdate(char *buffer)
{
    if (!buffer)
        return -1;
    OrvantaUpdateTestRecord record;
    std::memset(&record, 0, sizeof record); // an unreadable reply then reads as "no update"
    TextField::copy(record.AppVision, sizeof record.AppVision,
                    TextField::readBytes(buffer, VersionSize));
    auto pictures = std::make_unique<OrvantaUpdatePictureEntry[]>(MaxUpdatePictures);
    std::memset(pictures.get(), 0, sizeof(OrvantaUpdatePictureEntry) * MaxUpdatePictures);
    TextField::copy(pictures[0].PicName, sizeof pictures[0].PicName, UpdatePictureName);

    const QByteArray host = updateServer().toUtf8();
    int result;
    {
        QMutexLocker lock(&m_serverMutex);
        OrvantaCloudClient_Init(host.constData(), updatePort(), ServerTimeoutMs);
        result = OrvantaCloudClient_TestUpdate(&record, pictures.get(), 1);
    }
    if (result != 0) {
        CErrorLog::Instance()->write(QStringLiteral("update test failed: %1").arg(result));
        return -1;
    }
    TextField::copy(buffer, VersionSize, TextField::readBytes(record.AppVision, sizeof record.AppVision));
    TextField::copy(buffer + VersionSize, AddressSize,
                    TextField::readBytes(record.AppDownPath, sizeof record.AppDownPath));
    TextField::copy(buffer + VersionSize + AddressSize, NotesSize,
                    TextField::readBytes(record.AppUpdateTip, sizeof record.AppUpdateTip));
    return record.updateFlag;
}

} // namespace tavrin
