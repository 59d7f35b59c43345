#include "NetRecordFields.h"

#include "CConfigPageBase.h"
#include "RecordField.h"

#include <QLineEdit>

namespace NetRecordFields {

void show(const CConfigPageBase *page, const QList<Field> &fields, int base)
{
    for (const Field &field : fields) {
        const int offset = base + field.offset;
        const qint32 value = RecordField::int32At(page->buffer(), page->length(), offset);
        switch (field.kind) {
        case Kind::Text:
            field.edit->setText(
                RecordField::textAt(page->buffer(), page->length(), offset, field.width, field.encoding));
            break;
        case Kind::Int32: field.edit->setText(QString::number(value)); break;
        case Kind::UInt32: field.edit->setText(QString::number(quint32(value))); break;
        }
    }
}

void store(CConfigPageBase *page, const QList<Field> &fields, int base)
{
    for (const Field &field : fields) {
        const int offset = base + field.offset;
        switch (field.kind) {
        case Kind::Text:
            RecordField::setTextAt(page->buffer(), page->length(), offset, field.width, field.edit->text(),
                                   field.tail, field.encoding);
            break;
        case Kind::Int32:
            RecordField::setInt32At(page->buffer(), page->length(), offset, signedValue(field.edit));
            break;
        case Kind::UInt32:
            RecordField::setInt32At(page->buffer(), page->length(), offset, qint32(unsignedValue(field.edit)));
            break;
        }
    }
}

qint32 signedValue(const QLineEdit *edit)
{
    return edit->text().toInt();
}

quint32 unsignedValue(const QLineEdit *edit)
{
    return edit->text().toUInt();
}

} // namespace NetRecordFields
