#include "ConfigDeviceContext.h"

ConfigDeviceContext g_configDeviceContext;
