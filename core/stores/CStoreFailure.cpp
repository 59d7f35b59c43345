#include "CStoreFailure.h"

#include <utility>

namespace tavrin {

namespace {
// Per thread: a page's worker stores and then asks, while the GUI thread
// stores other things.
thread_local CStoreFailure::Failure t_lastFailure;
} // namespace

void CStoreFailure::note(const QString &file, const QString &reason)
{
    t_lastFailure = {file, reason};
}

CStoreFailure::Failure CStoreFailure::take()
{
    return std::exchange(t_lastFailure, Failure());
}

} // namespace tavrin
