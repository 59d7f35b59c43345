#pragma once

#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QString>

namespace DeviceTest {

// The simulator running with the LAN search pointed at it, and the shipped
// skin and style sheet applied: where the device page tests start. Empty, or
// what failed.
template <typename Simulator>
QString startWithShippedSkin(Simulator &sim, const TestAppDir &appDir)
{
    if (!sim.start())
        return QString::fromStdString(sim.error());
    qputenv("HEXALON_SEARCH_TARGETS", QByteArray::fromStdString(sim.searchTarget()));
    if (!KitTest::loadShippedSkin(appDir) || !KitTest::applyShippedStyleSheet())
        return QStringLiteral("the shipped skin did not load");
    return QString();
}

} // namespace DeviceTest
