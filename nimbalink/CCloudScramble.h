#pragma once

#include "CloudCheckRecord.h"

namespace nimbalink {

// The transform family of the peer check. The client and our test server both
// use this one definition, so their choices always agree.
//
// The low four bits of the selector name the variant; the rest is random. A
// variant is a pair of one number transform and one letter transform, both
// keyed by the sub-selector the server chose.
class CCloudScramble
{
public:
    // The fixed variant of a request kind (message id); -1 for an unknown id.
    static int variantFor(int32_t messageId);
    // A selector carrying the variant and a fresh random part.
    static uint16_t makeSelector(int variant);
    static int variantOf(uint16_t selector) { return selector & 0x0F; }

    // Rewrites number and/or letters by the variant the record's selectors choose
    // and gives the salt a fresh random value; kind, identifier and selectors stay.
    static void scrambleCheckRecord(CloudCheckRecord &record);
    // True when received is issued scrambled as above (the salt is not compared).
    static bool verifyCheckRecord(const CloudCheckRecord &issued, const CloudCheckRecord &received);

    // Per-thread pseudo-random values for selectors, salts and nonces.
    static uint32_t randomValue();

private:
    static void applyVariant(CloudCheckRecord &record);
    static int32_t transformNumber(int form, const CloudCheckRecord &record);
    static void transformLetters(int form, CloudCheckRecord &record, int32_t originalNumber);
};

} // namespace nimbalink
