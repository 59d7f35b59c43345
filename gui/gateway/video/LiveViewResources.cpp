#include "LiveViewResources.h"

#include <QtGlobal>

void initLiveViewResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(liveview);
        return true;
    }();
    Q_UNUSED(done);
}
