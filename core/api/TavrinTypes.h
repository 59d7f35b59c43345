#pragma once

#include <cstdint>

// Host callback: message class, subtype, three integers, three pointer-sized
// values (integers, or pointers to text or a record, valid during the call)
// and the host's user data. Called on the library's threads.
typedef void (*ClientEventCallback)(int msgClass, int subtype, int value1, int value2, int value3,
                                    intptr_t value4, intptr_t value5, intptr_t value6, void *userData);
