#pragma once

#include <QString>

// Titles of tabs and home buttons longer than 14 characters break before
// the first white space at position 5 or later; "Record Settings" becomes
// "Record\n Settings". A title without such a space stays on one line.
inline QString wrapFunctionTitle(const QString &title)
{
    if (title.size() <= 14)
        return title;
    for (int i = 5; i < title.size(); ++i) {
        if (title.at(i).isSpace())
            return title.left(i) + QLatin1Char('\n') + title.mid(i);
    }
    return title;
}
