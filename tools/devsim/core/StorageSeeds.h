#pragma once

#include "CConfigStore.h"

#include <string>

// What a simulated device holds for its storage pages: one disk with a
// read/write and a snapshot partition, their sizes and a span of recordings;
// record and snapshot plans whose days differ; timed snapshots at intervals
// and at time points on every channel, with the Breviary ability offered.
namespace devsim::StorageSeeds {

// Adds to a record made with zeros.
void seed(CConfigStore::Route route, int number, std::string *bytes);

// True for the disk record: a write carries one disk operation in its
// control block, which the device applies to the disk it holds.
bool isDiskRecord(CConfigStore::Route route, const std::string &key);
// Applies the operation of the written record to the stored disk record:
// a partition's new type, a recovery, a new split of a disk, a format.
void applyDiskControl(const std::string &written, std::string *stored);

} // namespace devsim::StorageSeeds
