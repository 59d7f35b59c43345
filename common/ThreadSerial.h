#pragma once

#include <QtGlobal>

// A number for the calling thread that no other thread is ever given. Thread
// IDs are reused once a thread ends, so a QtSql connection keyed by one could
// be picked up by a new thread, where QtSql refuses it.
quint64 threadSerial();
