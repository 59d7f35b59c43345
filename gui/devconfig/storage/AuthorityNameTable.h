#pragma once

#include <QStringList>

// The authority keys a device may name and their captions: two parallel
// lists, the captions translated in the account page's context when the
// table is built. The account page builds one and lends it to its dialogs,
// which keep copies while they are open.
struct AuthorityNameTable
{
    QStringList names;
    QStringList captions;

    // The 100 keys in their order, captions translated now.
    static AuthorityNameTable build();
    // The caption of an authority the device names; the name itself when it
    // is not one of the keys (exact, case-sensitive comparison).
    QString caption(const QString &name) const;
};
