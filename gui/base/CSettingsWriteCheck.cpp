#include "CSettingsWriteCheck.h"

namespace {
// The innermost check of this thread; an inner save reports to the outer
// ones too, so a page's check also sees the writes of the helpers it calls.
thread_local CSettingsWriteCheck *t_current = nullptr;
} // namespace

CSettingsWriteCheck::CSettingsWriteCheck() : m_outer(t_current)
{
    t_current = this;
}

CSettingsWriteCheck::~CSettingsWriteCheck()
{
    t_current = m_outer;
}

QString CSettingsWriteCheck::failureText(const QString &file, const QString &reason)
{
    return tr("Save Fail: the settings file %1 could not be written (%2)").arg(file, reason);
}

void CSettingsWriteCheck::report(const QString &path, bool written, const QString &reason)
{
    if (written)
        return;
    for (CSettingsWriteCheck *check = t_current; check; check = check->m_outer)
        if (check->m_failedFile.isEmpty()) {
            check->m_failedFile = path;
            check->m_reason = reason.isEmpty() ? tr("unknown error") : reason;
        }
}
