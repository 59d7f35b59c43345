#pragma once

// Registers the e-map's pictures (":/images/...") of this static library.
void initEMapResources();
