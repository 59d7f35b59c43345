#pragma once

// The exported C interface of the core library.
#include "TavrinExport.h"
#include "TavrinTypes.h"

// Set-up and tear-down
TAVRIN_API int Tavrin_Client_Init(int spare, ClientEventCallback callback, void *userData, int clientKind);
TAVRIN_API int Tavrin_Client_UnInit();
