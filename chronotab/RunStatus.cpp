#include "RunStatus.h"

#include "CIniFile.h"

namespace RunStatus {

void write(const QString &configPath, int value)
{
    CIniFile ini(configPath);
    ini.writeValue(QLatin1String(kKey), QString::number(value));
}

int read(const QString &configPath)
{
    CIniFile ini(configPath);
    return ini.intValue(QLatin1String(kKey), Running);
}

} // namespace RunStatus
