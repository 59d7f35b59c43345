#include "CVoiceControl.h"

CVoiceControl::CVoiceControl()
{
    setFixedSize(30, 70);
}
