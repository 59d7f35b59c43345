// Cloud-service exports of the core library.
#include "CCloudAccount.h"
#include "TavrinClient.h"

using namespace tavrin;

TAVRIN_API int Tavrin_Client_CheckAppUpdate(char *buffer)
{
    return CCloudAccount::Instance()->checkAppUpdate(buffer);
}
