#include "KitSettings.h"

#include "AppPaths.h"
#include "CIniFile.h"
#include "SafeFileName.h"

#include <memory>

namespace {

std::unique_ptr<CIniFile> &heldConfig()
{
    static std::unique_ptr<CIniFile> config;
    return config;
}

const CIniFile &config()
{
    auto &held = heldConfig();
    if (!held)
        held = std::make_unique<CIniFile>(AppPaths::globalConfigPath());
    return *held;
}

} // namespace

namespace KitSettings {

QString theme()
{
    const QString value = config().value("GUI/theme", "default");
    return SafeFileName::isSafe(value) ? value : QStringLiteral("default");
}

bool hasFrame()
{
    return config().boolValue("GUI/hasframe", false);
}

int boxDialogTitleArcR()
{
    return config().intValue("GUI/BoxDialogTitleArcR", 10);
}

int boxDialogTitleHeight()
{
    return config().intValue("GUI/BoxDialogTitleHeight", 35);
}

int boxDialogTitleTextFontSize()
{
    return config().intValue("GUI/BoxDialogTitleTextFontSize", 11) * 22 / captionHeight();
}

int captionHeight()
{
    return 22;
}

void reload()
{
    heldConfig().reset();
}

} // namespace KitSettings
