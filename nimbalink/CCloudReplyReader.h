#pragma once

#include "OrvantaCloudClient.h"

#include <cstdint>

namespace nimbalink {

// Readers of the replies that carry more than a result. Each takes the whole
// reply buffer (header at offset 0, NUL-terminated body from offset 16) and
// copies texts into the caller's fields cut to the field's size.
class CCloudReplyReader
{
public:
    // Server result of a mapped reply turned into a cloud client error code.
    static int32_t mapReplyResult(const unsigned char *reply);

    // Device list of a login: the number of entries written to out (0-100),
    // -21, -22, or -1 for an unusable body; out is written only on success.
    static int32_t readDeviceList(const unsigned char *reply, char *out);

    // Fills states from the reply's entries; -1 for a reply that is not a state list.
    static int32_t readStateList(const unsigned char *reply, const char *const *ids, int32_t count,
                                 char *states);

    // 0 or 1 from the byte after the first "**", -1 without one.
    static int32_t readDeviceState(const unsigned char *reply);

    // Copies the offer into record and at most count pictures.
    static void parseUpdateReply(const unsigned char *reply, OrvantaUpdateTestRecord &record,
                                 OrvantaUpdatePictureEntry *pictures, int32_t count);

private:
    static const char *body(const unsigned char *reply);
};

} // namespace nimbalink
