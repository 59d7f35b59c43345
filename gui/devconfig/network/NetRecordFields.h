#pragma once

#include "TextField.h"

#include <QList>

class CConfigPageBase;
class QLineEdit;

// The line edits of a network page and the record fields behind them: texts
// in their field's layout and character set, and numbers shown as plain
// decimal. A text is read and written with the same character set, so that
// a value the operator leaves alone goes back byte for byte.
namespace NetRecordFields {

enum class Kind {
    Text,
    Int32,  // signed decimal; empty or unreadable is 0
    UInt32  // unsigned decimal; empty or unreadable is 0
};

struct Field
{
    QLineEdit *edit = nullptr;
    int offset = 0;
    Kind kind = Kind::Text;
    int width = 0; // bytes of a text field
    TextField::Tail tail = TextField::Tail::Zeroed;
    TextField::Encoding encoding = TextField::Encoding::Local8Bit;
};

inline Field text(QLineEdit *edit, int offset, int width, TextField::Tail tail,
                  TextField::Encoding encoding = TextField::Encoding::Local8Bit)
{
    return {edit, offset, Kind::Text, width, tail, encoding};
}
inline Field number(QLineEdit *edit, int offset, Kind kind = Kind::Int32)
{
    return {edit, offset, kind};
}

// The fields into their line edits, read from the page's record; base
// moves every offset (an entry of a record of several).
void show(const CConfigPageBase *page, const QList<Field> &fields, int base = 0);
// The line edits into the page's record.
void store(CConfigPageBase *page, const QList<Field> &fields, int base = 0);

// The decimal value of a number field's text; 0 when empty or unreadable.
qint32 signedValue(const QLineEdit *edit);
quint32 unsignedValue(const QLineEdit *edit);

} // namespace NetRecordFields
