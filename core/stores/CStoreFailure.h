#pragma once

#include <QString>

namespace tavrin {

// The last store of this thread that did not reach its file: the file and
// why. A store that answers only "failed" through the C interface notes the
// reason here, and the host asks for it on the thread that stored, so the
// operator reads what went wrong ("Existing file ... is not writable").
class CStoreFailure
{
public:
    struct Failure
    {
        QString file;
        QString reason;
    };

    static void note(const QString &file, const QString &reason);
    // The failure this thread noted last, forgotten once taken; empty when
    // none was noted since the last take.
    static Failure take();
};

} // namespace tavrin
