#pragma once

#include <QString>

// Outside text (user names, device names) never reaches a file path as it is.
namespace SafeFileName {
// True when text can be used as one path component unchanged: not empty, no
// separators, no "..", no control characters, no leading dot.
bool isSafe(const QString &text);
// A component made from text: separators and control characters become '_',
// leading dots are dropped; an empty result becomes "_".
QString make(const QString &text);
}
