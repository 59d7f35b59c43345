#pragma once

// Links the live view's compiled-in pictures (":/resources/images/...") into
// every program that uses the cells; the static library alone would drop them.
void initLiveViewResources();
