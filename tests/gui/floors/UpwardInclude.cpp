// Built only by the floor rule test, which expects it NOT to compile: the kit
// includes the gateway's header, a floor above it.
#include "CGlobalLogic.h"
