#pragma once

class QComboBox;

// The group choices of the device dialogs and table editors.
namespace DeviceGroupList {

inline constexpr int kListSize = 128;

// Replaces the box's entries with the first 128 groups of the client: the
// name (the built-in group 0's name translated in the given context), the
// group ID as the entry's data. Returns the longest name's length in local
// 8-bit bytes, 0 when there is none.
int fill(QComboBox *box, const char *context);

} // namespace DeviceGroupList
