#include "EMapResources.h"

#include <QtGlobal>

void initEMapResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(emap);
        return true;
    }();
    Q_UNUSED(done);
}
