#include "SafeFileName.h"

namespace {
bool isForbidden(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
           || c.category() == QChar::Other_Control || c == QChar(0x7f);
}
}

namespace SafeFileName {

bool isSafe(const QString &text)
{
    if (text.isEmpty() || text.startsWith(QLatin1Char('.')) || text.contains(QStringLiteral("..")))
        return false;
    for (QChar c : text)
        if (isForbidden(c))
            return false;
    return true;
}

QString make(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += isForbidden(c) ? QLatin1Char('_') : c;
    out.replace(QStringLiteral(".."), QStringLiteral("_"));
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("_") : out;
}

} // namespace SafeFileName
