#pragma once

// The device functions of a plate-recognition camera: each ID selects one
// fixed-size record, read and written through the gateway's by-function calls
// (getDeviceConfigByFunction / setDeviceConfigByFunction). The records'
// layouts are in SetwrightRecords.h. IDs 2 and 9 are not used; 13 is the
// decoder split, no plate function.
enum class LprFunction : int {
    LPRLightControl = 0,
    LPRRecognizeTrigger = 1,
    LPRLedSetConfig = 3,
    LPRRecognizeMode = 4,
    LPRBlackWhiteListMode = 5,
    LPRAutoControlGateConfig = 6,
    LPRBlackWhiteImportExportConfig = 7,
    LPRLedShowConfig = 8,
    LPREntryExitSetConfig = 10,
    LPROpenGateConfig = 11,
    LPRAreaSetConfig = 12,
};

constexpr int lprFunctionId(LprFunction function) { return static_cast<int>(function); }

// The sub-command of LPRBlackWhiteImportExportConfig (LPRListCommand): list
// number x 6 + operation. Here the white list is 0 and the black list 1, the
// reverse of the list mode record (LPRBlackWhiteListMode).
enum class LprList : int { White = 0, Black = 1 };
enum class LprListOperation : int { Add = 0, Delete = 1, Update = 2, Seek = 3, Import = 4, Export = 5 };
constexpr int kLprListOperations = 6;

constexpr int lprListCommand(LprList list, LprListOperation operation)
{
    return static_cast<int>(list) * kLprListOperations + static_cast<int>(operation);
}

// The core library copies a request's text (a list file path) into a field
// of 516 bytes: a longer text would be cut into another file's path, so the
// pages refuse it instead.
constexpr int kLprRequestTextMax = 515;
