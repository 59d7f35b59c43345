#include "TavrinClient.h"

TAVRIN_API int Tavrin_Client_Init(int, ClientEventCallback, void *, int)
{
    return 0;
}

TAVRIN_API int Tavrin_Client_UnInit()
{
    return 0;
}
