#pragma once

#include <QString>

namespace tavrin {

// The one place where the stores turn a clear password into the text they
// keep on disk and back. Every store that keeps a password goes through here,
// so switching the cipher touches nothing else.
namespace StorePassword {
QString encipher(const QString &clear);
// Empty text for anything that is not a valid stored form.
QString decipher(const QString &stored);
}

} // namespace tavrin
