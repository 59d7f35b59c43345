#pragma once

// The maker's Brovane DDNS registration (configuration command 10, device
// command 229): the device asks the service and answers with the service's
// status code. The device SDK reports it negated, as it reports every
// answer that is not a plain success, and the core library, the pages and
// the device simulator all use these negated values.
namespace DdnsRegistration {

constexpr int kDeviceCommand = 229;      // the registration as the device takes it
constexpr int kStatusDeviceCommand = 266; // the connection status (44 bytes)

constexpr int kRemoved = -601;
constexpr int kNoRecord = -701;
constexpr int kFloodBlocked = -803;
constexpr int kInvalidDomain = -901;
constexpr int kCreationFailed = -902;
constexpr int kDeviceNotAllowed = -903;
constexpr int kCreationFailed904 = -904;
constexpr int kCreationFailed905 = -905;
constexpr int kCreationFailed906 = -906;
constexpr int kDomainInUse = -907;
constexpr int kUpdated = -908;
constexpr int kReplaced = -909;
constexpr int kCreated = -910;
constexpr int kCreationFailed911 = -911;
constexpr int kServerDown = -912;

constexpr int kFirstCode = kServerDown;
constexpr int kLastCode = kRemoved;

// True for a service answer (whatever the service said), which the device
// SDK's result carries unchanged instead of an SDK error.
constexpr bool isServiceAnswer(int result)
{
    return result >= kFirstCode && result <= kLastCode;
}

// The service applies a change a few seconds after it answers; the status
// asked for too early would still show the old state. A refused or failed
// registration is followed by a longer pause, which also keeps an operator
// who tries again below the service's flood limit.
constexpr int kPauseAfterChangeMs = 3000;
constexpr int kPauseAfterOtherMs = 8000;

constexpr int pauseAfterMs(int result)
{
    return result == kRemoved || result == kUpdated || result == kReplaced || result == kCreated
        ? kPauseAfterChangeMs
        : kPauseAfterOtherMs;
}

// The status answer: a text of up to 32 bytes, then the connection state
// (0 not connected); bytes 36-43 are not used.
constexpr int kStatusSize = 44;
constexpr int kStatusTextWidth = 32;
constexpr int kStatusState = 32;
constexpr int kStatusReadBytes = 36;

} // namespace DdnsRegistration
