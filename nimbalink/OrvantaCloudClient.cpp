#include "OrvantaCloudClient.h"
