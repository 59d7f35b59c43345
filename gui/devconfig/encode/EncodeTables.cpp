#include "EncodeTables.h"

#include <QCoreApplication>

namespace EncodeTables {

namespace {

struct Resolution
{
    const char *name;
    int pal;
    int ntsc;
    int extraMask;
};

const Resolution kResolutions[kResolutionCodes] = {
    {QT_TRANSLATE_NOOP("EncodeTables", "D1"), 405504, 337920, 0x1B},
    {QT_TRANSLATE_NOOP("EncodeTables", "HD1"), 202752, 168960, 0x1A},
    {QT_TRANSLATE_NOOP("EncodeTables", "BCIF"), 202752, 168960, 0x1C},
    {QT_TRANSLATE_NOOP("EncodeTables", "CIF"), 101376, 84480, 0x18},
    {QT_TRANSLATE_NOOP("EncodeTables", "QCIF"), 25344, 21120, 0x10},
    {QT_TRANSLATE_NOOP("EncodeTables", "VGA"), 307200, 307200, 0x60},
    {QT_TRANSLATE_NOOP("EncodeTables", "QVGA"), 76800, 76800, 0x40},
    {QT_TRANSLATE_NOOP("EncodeTables", "SVCD"), 230400, 230400, 0x80},
    {QT_TRANSLATE_NOOP("EncodeTables", "QQVGA"), 20480, 20480, 0x100},
    {QT_TRANSLATE_NOOP("EncodeTables", "ND1"), 46080, 46080, 0x200},
    {QT_TRANSLATE_NOOP("EncodeTables", "960H"), 534528, 445440, 0x1B},
    {QT_TRANSLATE_NOOP("EncodeTables", "720P"), 921600, 921600, 0x1B},
    {QT_TRANSLATE_NOOP("EncodeTables", "960P"), 1228800, 1228800, 0x1B},
    {QT_TRANSLATE_NOOP("EncodeTables", "UXGA"), 1920000, 1920000, 0x1B},
    {QT_TRANSLATE_NOOP("EncodeTables", "1080P"), 2073600, 2073600, 0x81B},
    {QT_TRANSLATE_NOOP("EncodeTables", "WUXGA"), 2304000, 2304000, 0x81B},
    {QT_TRANSLATE_NOOP("EncodeTables", "2.5M"), 2635776, 2635776, 0x81B},
    {QT_TRANSLATE_NOOP("EncodeTables", "3M"), 3145728, 3145728, 0x81B},
    {QT_TRANSLATE_NOOP("EncodeTables", "5M"), 5271552, 5271552, 0x1B},
    {QT_TRANSLATE_NOOP("EncodeTables", "1080N"), 1019520, 1019520, 0xC19},
    {QT_TRANSLATE_NOOP("EncodeTables", "4M"), 3939840, 3939840, 0x81B},
    {QT_TRANSLATE_NOOP("EncodeTables", "6M"), 6291456, 6291456, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "8M"), 7990272, 7990272, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "12M"), 12000000, 12000000, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "4K"), 8847360, 8847360, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "720N"), 460800, 460800, 0x18},
    {QT_TRANSLATE_NOOP("EncodeTables", "WSVGA"), 589824, 589824, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "NHD"), 230400, 230400, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "3M_N"), 1572864, 1572864, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "4M_N"), 1969920, 1969920, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "5M_N"), 2635776, 2635776, kNoMask},
    {QT_TRANSLATE_NOOP("EncodeTables", "4K_N"), 4423680, 4423680, kNoMask},
};

const char *const kCompressions[kCompressionCodes] = {
    QT_TRANSLATE_NOOP("EncodeTables", "DIVX MPEG4"), QT_TRANSLATE_NOOP("EncodeTables", "MS MPEG4"),
    QT_TRANSLATE_NOOP("EncodeTables", "MPEG2"),      QT_TRANSLATE_NOOP("EncodeTables", "MPEG1"),
    QT_TRANSLATE_NOOP("EncodeTables", "H.263"),      QT_TRANSLATE_NOOP("EncodeTables", "MJPG"),
    QT_TRANSLATE_NOOP("EncodeTables", "FCC MPEG4"),  QT_TRANSLATE_NOOP("EncodeTables", "H.264"),
    QT_TRANSLATE_NOOP("EncodeTables", "H.265")};
constexpr int kH264Code = 7;

const char *const kQualities[] = {
    QT_TRANSLATE_NOOP("EncodeTables", "Worst"), QT_TRANSLATE_NOOP("EncodeTables", "Worse"),
    QT_TRANSLATE_NOOP("EncodeTables", "General"), QT_TRANSLATE_NOOP("EncodeTables", "Good"),
    QT_TRANSLATE_NOOP("EncodeTables", "Better"), QT_TRANSLATE_NOOP("EncodeTables", "Best")};
constexpr int kQualityCount = 6;

using Row = int[kQualityCount];

const Row kTableA[kResolutionCodes] = {
    {512, 768, 1024, 1536, 2048, 2560},    {384, 512, 768, 1024, 1536, 2048},    {384, 512, 768, 1024, 1536, 2048},
    {64, 192, 384, 512, 768, 1024},        {64, 128, 192, 384, 448, 512},        {512, 768, 896, 1280, 1536, 2048},
    {256, 384, 512, 640, 768, 1024},       {512, 768, 896, 1280, 1536, 2048},   {64, 128, 192, 384, 448, 512},
    {64, 128, 256, 448, 512, 768},         {896, 1024, 1536, 2048, 3072, 4096}, {1024, 1536, 2048, 2560, 3072, 4096},
    {1024, 1536, 2048, 3072, 4096, 5120},  {1024, 2048, 3072, 4096, 6144, 8192}, {1024, 2048, 3072, 4096, 6144, 8192},
    {1177, 2355, 3532, 4710, 7065, 10240}, {1280, 2560, 3840, 5120, 7680, 10240}, {1536, 3072, 4096, 6144, 8192, 10240},
    {2048, 3072, 4096, 6144, 8192, 10240}, {1024, 1536, 2048, 2560, 3072, 4096}, {1536, 3072, 4096, 6144, 8192, 10240},
    {1536, 3072, 4096, 6144, 8192, 10240}, {1536, 3072, 4096, 6144, 8192, 10240}, {1536, 3072, 4096, 6144, 8192, 10240},
    {2048, 4096, 6144, 8192, 11264, 13312}, {512, 768, 1024, 1536, 2048, 2560},  {1024, 1536, 2048, 2560, 3072, 4096},
    {512, 768, 896, 1280, 1536, 2048},     {1024, 1536, 2048, 3072, 4096, 5120}, {1024, 2048, 3072, 4096, 6144, 8192},
    {1280, 2560, 3840, 5120, 7680, 10240}, {1536, 3072, 4096, 6144, 8192, 10240},
};

struct RowChange
{
    int code;
    Row values;
};

// Table B: table A with these rows, and rows 19 to 31 zero.
const RowChange kTableBRows[] = {
    {0, {384, 576, 768, 1152, 1536, 1920}},  {3, {48, 144, 288, 384, 576, 768}},
    {4, {48, 96, 144, 288, 336, 384}},       {11, {768, 1152, 1536, 1920, 2304, 3072}},
    {15, {640, 1024, 1536, 2048, 3072, 4096}}, {16, {640, 1024, 1536, 2048, 3072, 4096}},
    {17, {640, 1024, 1536, 2048, 3072, 4096}}, {18, {720, 1024, 1536, 2048, 3072, 5120}},
};
constexpr int kTableBFirstZero = 19;
// Table C: table A with this row (ending in 6096, as the device has it) and these rows zero.
const RowChange kTableCRows[] = {{11, {1536, 2048, 2560, 3072, 4096, 6096}}};
const int kTableCZeroRows[] = {21, 22, 23, 24, 27, 28, 29, 30, 31};
// H.265: table A x 65 / 100 except these rows.
const RowChange kH265Rows[] = {
    {26, {582, 665, 998, 1331, 1996, 2662}},
    {27, {332, 499, 582, 832, 998, 1327}},
    {31, {1331, 1996, 2665, 3993, 5324, 6656}},
};

const int *changedRow(const RowChange *rows, int count, int code)
{
    for (int i = 0; i < count; ++i)
        if (rows[i].code == code)
            return rows[i].values;
    return nullptr;
}

template <size_t N>
const int *changedRow(const RowChange (&rows)[N], int code)
{
    return changedRow(rows, int(N), code);
}

int tableValue(BitRateTable table, int code, int column)
{
    const int fromA = kTableA[code][column];
    switch (table) {
    case BitRateTable::A: return fromA;
    case BitRateTable::B: {
        if (code >= kTableBFirstZero)
            return 0;
        const int *row = changedRow(kTableBRows, code);
        return row ? row[column] : fromA;
    }
    case BitRateTable::C: {
        for (int zero : kTableCZeroRows)
            if (zero == code)
                return 0;
        const int *row = changedRow(kTableCRows, code);
        return row ? row[column] : fromA;
    }
    case BitRateTable::H265: {
        const int *row = changedRow(kH265Rows, code);
        return row ? row[column] : fromA * 65 / 100;
    }
    }
    return 0;
}

bool isResolution(int code)
{
    return code >= 0 && code < kResolutionCodes;
}

} // namespace

int pixels(int code, bool ntsc)
{
    return isResolution(code) ? (ntsc ? kResolutions[code].ntsc : kResolutions[code].pal) : 0;
}

QString resolutionName(int code)
{
    return isResolution(code) ? QCoreApplication::translate("EncodeTables", kResolutions[code].name) : QString();
}

int extraStreamMask(int code)
{
    return isResolution(code) ? kResolutions[code].extraMask : kNoMask;
}

int maxFrameRate(bool ntsc)
{
    return ntsc ? kNtscMaxFrameRate : kPalMaxFrameRate;
}

QString compressionName(int code, bool h265x)
{
    if (code < 0 || code >= kCompressionCodes)
        return QString();
    if (code == kH264Code && h265x)
        return QCoreApplication::translate("EncodeTables", "H.265X");
    return QCoreApplication::translate("EncodeTables", kCompressions[code]);
}

QStringList qualityNames()
{
    QStringList names;
    for (const char *name : kQualities)
        names << QCoreApplication::translate("EncodeTables", name);
    return names;
}

int bitRate(BitRateTable table, int resolution, int quality)
{
    if (!isResolution(resolution) || quality < 1 || quality > kQualityCount)
        return 0;
    return tableValue(table, resolution, quality - 1);
}

} // namespace EncodeTables
