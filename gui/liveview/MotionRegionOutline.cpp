#include "MotionRegionOutline.h"

#include "RecordField.h"

namespace MotionRegionOutline {

namespace {

bool inside(const QByteArray &record, qint64 offset, qint64 length)
{
    return offset >= 0 && length >= 0 && offset + length <= record.size();
}

// Start and extent of band i of count bands over the scale; the last band
// takes the remainder.
int bandStart(int i, int count) { return i * (kScale / count); }
int bandExtent(int i, int count) { return i == count - 1 ? kScale - bandStart(i, count) : kScale / count; }

} // namespace

QRect compute(const QByteArray &record, int channel)
{
    if (!inside(record, kColumnCountOffset, 4) || channel < 0)
        return QRect();
    const qint64 flagOffset = kChannelFlagOffset + qint64(kChannelFlagStride) * channel;
    if (!inside(record, flagOffset, 1) || record.at(kRuleModeOffset) != 0 || record.at(qsizetype(flagOffset)) == 0)
        return QRect();
    const int rows = RecordField::int32At(record, kRowCountOffset);
    const int columns = RecordField::int32At(record, kColumnCountOffset);
    if (rows <= 0 || columns <= 0 || columns > kMaxColumns || rows > kScale
        || !inside(record, kRowMasksOffset, qint64(rows) * 4))
        return QRect();
    auto isSet = [&](int row, int column) {
        return (quint32(RecordField::int32At(record, int(kRowMasksOffset + qsizetype(row) * 4))) >> column) & 1u;
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!isSet(row, column))
                continue;
            int width = 0;
            for (int k = 0; k < columns; ++k)
                width += isSet(row, k) ? bandExtent(k, columns) : 0;
            int height = 0;
            for (int j = 0; j < rows; ++j)
                height += isSet(j, column) ? bandExtent(j, rows) : 0;
            return QRect(bandStart(column, columns), bandStart(row, rows), width, height);
        }
    }
    return QRect();
}

} // namespace MotionRegionOutline
