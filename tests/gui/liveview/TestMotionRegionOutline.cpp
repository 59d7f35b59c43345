// The region outline read from a device's motion-detection record, including
// records whose counts or offsets do not fit their bytes.
#include "MotionRegionOutline.h"

#include <QtTest>
#include <cstring>

namespace {

using namespace MotionRegionOutline;

constexpr int kRecordSize = 88220;

void putInt(QByteArray &record, int offset, qint32 value)
{
    if (offset >= 0 && offset + 4 <= record.size())
        std::memcpy(record.data() + offset, &value, sizeof value);
}

// rows x columns with the block of rows r0..r1 and columns c0..c1 set, for
// the given channel.
QByteArray record(int rows, int columns, int r0, int r1, int c0, int c1, int channel = 0, int size = kRecordSize)
{
    QByteArray bytes(size, '\0');
    putInt(bytes, kRowCountOffset, rows);
    putInt(bytes, kColumnCountOffset, columns);
    for (int row = r0; row <= r1; ++row) {
        quint32 mask = 0;
        for (int column = c0; column <= c1; ++column)
            mask |= 1u << column;
        putInt(bytes, kRowMasksOffset + 4 * row, qint32(mask));
    }
    const int flag = kChannelFlagOffset + kChannelFlagStride * channel;
    if (flag < size)
        bytes[flag] = 1;
    return bytes;
}

} // namespace

class TestMotionRegionOutline : public QObject
{
    Q_OBJECT

private slots:
    void outline_data();
    void outline();
};

void TestMotionRegionOutline::outline_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("18 x 22, rows 3-5, columns 10-14")
        << record(18, 22, 3, 5, 10, 14) << 0 << QRect(3720, 1365, 1860, 1365);
    QTest::newRow("last row and column take the remainder")
        << record(3, 3, 2, 2, 2, 2) << 0 << QRect(5460, 5460, 2732, 2732);
    QTest::newRow("whole picture") << record(1, 1, 0, 0, 0, 0) << 0 << QRect(0, 0, 8192, 8192);
    QTest::newRow("channel 2 uses the region") << record(4, 4, 1, 1, 1, 2, 2) << 2 << QRect(2048, 2048, 4096, 2048);
    QByteArray ruleMode = record(18, 22, 3, 5, 10, 14);
    ruleMode[kRuleModeOffset] = 1;
    QTest::newRow("rule mode set") << ruleMode << 0 << QRect();
    QTest::newRow("channel without the region") << record(18, 22, 3, 5, 10, 14, 0) << 1 << QRect();
    QTest::newRow("no cell set") << record(18, 22, 1, 0, 0, -1) << 0 << QRect();
    QTest::newRow("no rows") << record(0, 22, 1, 0, 0, -1) << 0 << QRect();
    QTest::newRow("negative columns") << record(18, -3, 3, 5, 10, 14) << 0 << QRect();
    QTest::newRow("more columns than mask bits") << record(18, 33, 3, 5, 10, 14) << 0 << QRect();
    QTest::newRow("rows beyond the record") << record(30000, 22, 3, 5, 10, 14) << 0 << QRect();
    QTest::newRow("huge row count") << record(0x7fffffff, 22, 3, 5, 10, 14) << 0 << QRect();
    QTest::newRow("channel flag beyond the record") << record(18, 22, 3, 5, 10, 14) << 90 << QRect();
    QTest::newRow("negative channel") << record(18, 22, 3, 5, 10, 14) << -1 << QRect();
    QTest::newRow("record cut before the counts") << QByteArray(20, '\0') << 0 << QRect();
    QTest::newRow("record cut inside the masks") << record(18, 22, 3, 5, 10, 14, 0, 60) << 0 << QRect();
    QTest::newRow("empty record") << QByteArray() << 0 << QRect();
}

void TestMotionRegionOutline::outline()
{
    QFETCH(QByteArray, record);
    QFETCH(int, channel);
    QFETCH(QRect, expected);
    QCOMPARE(compute(record, channel), expected);
}

QTEST_MAIN(TestMotionRegionOutline)
#include "TestMotionRegionOutline.moc"
