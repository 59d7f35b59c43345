#pragma once

// What a combo box shows, as the page tests compare it.
#include <QComboBox>
#include <QStringList>

namespace ComboTexts {

// The selected text, or "-" without a selection.
inline QString selection(const QComboBox *box)
{
    return box->currentIndex() < 0 ? QString("-") : box->currentText();
}

inline QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace ComboTexts
