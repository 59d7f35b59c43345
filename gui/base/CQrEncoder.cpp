#include "CQrEncoder.h"

#include <cstdlib>
#include <cstring>

namespace {

const int kMaxStreamBits = CQrEncoder::kMaxDataCodewords * 8;

// Error-correction codewords per block, by level (L, M, Q, H) and version 1-40.
const unsigned char kEccPerBlock[4][41] = {
    {0, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}};

// Reed-Solomon blocks, by level and version.
const unsigned char kBlockCount[4][41] = {
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81}};

// Character-count field widths by mode and version group (1-9, 10-26, 27-40).
const int kCountWidth[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
const int kModeIndicator[4] = {0x1, 0x2, 0x4, 0x8};
const int kGroupFirstVersion[3] = {1, 10, 27};
const int kGroupLastVersion[3] = {9, 26, 40};
const int kFormatLevelBits[4] = {1, 0, 3, 2}; // L 01, M 00, Q 11, H 10

int totalCodewords(int version)
{
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int alignments = version / 7 + 2;
        modules -= (25 * alignments - 10) * alignments - 55;
        if (version >= 7)
            modules -= 36;
    }
    return modules / 8;
}

int dataCapacity(int version, int level)
{
    return totalCodewords(version) - kEccPerBlock[level][version] * kBlockCount[level][version];
}

// Centre coordinates of the alignment patterns; returns their number.
int alignmentPositions(int version, int positions[7])
{
    if (version == 1)
        return 0;
    const int count = version / 7 + 2;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    positions[0] = 6;
    for (int i = count - 1, pos = version * 4 + 10; i >= 1; --i, pos -= step)
        positions[i] = pos;
    return count;
}

struct Galois
{
    unsigned char exp[512];
    unsigned char log[256];
    Galois()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = static_cast<unsigned char>(x);
            log[x] = static_cast<unsigned char>(i);
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D;
        }
        for (int i = 255; i < 512; ++i)
            exp[i] = exp[i - 255];
        log[0] = 0;
    }
    unsigned char multiply(unsigned char a, unsigned char b) const
    {
        return (a && b) ? exp[log[a] + log[b]] : 0;
    }
};

const Galois &galois()
{
    static const Galois tables;
    return tables;
}

// The Reed-Solomon remainder of data for eccCount codewords.
void reedSolomon(const unsigned char *data, int dataCount, unsigned char *ecc, int eccCount)
{
    const Galois &gf = galois();
    unsigned char generator[31] = {1}; // coefficients, highest power first after the implicit 1
    int degree = 0;
    unsigned char poly[32] = {1};
    for (int i = 0; i < eccCount; ++i) {
        // poly *= (x - a^i)
        unsigned char next[32] = {};
        for (int j = 0; j <= degree; ++j) {
            next[j] ^= poly[j];
            next[j + 1] ^= gf.multiply(poly[j], gf.exp[i]);
        }
        ++degree;
        std::memcpy(poly, next, sizeof poly);
    }
    std::memcpy(generator, poly + 1, size_t(eccCount));

    std::memset(ecc, 0, size_t(eccCount));
    for (int i = 0; i < dataCount; ++i) {
        const unsigned char factor = data[i] ^ ecc[0];
        std::memmove(ecc, ecc + 1, size_t(eccCount - 1));
        ecc[eccCount - 1] = 0;
        for (int j = 0; j < eccCount; ++j)
            ecc[j] ^= gf.multiply(generator[j], factor);
    }
}

int alphanumericValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    const char *symbols = " $%*+-./:";
    const char *found = c ? std::strchr(symbols, c) : nullptr;
    return found ? int(36 + (found - symbols)) : -1;
}

bool isKanjiPair(const unsigned char *data, int length, int i)
{
    if (i + 1 >= length)
        return false;
    const unsigned char first = data[i];
    const unsigned char second = data[i + 1];
    if (!((first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xEB)) || second < 0x40)
        return false;
    if (first == 0x9F && second > 0xFC)
        return false;
    if (first == 0xEB && second >= 0xC0)
        return false;
    return true;
}

bool maskBit(int mask, int x, int y)
{
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (y / 2 + x / 3) % 2 == 0;
    case 5: return (x * y) % 2 + (x * y) % 3 == 0;
    case 6: return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
    default: return ((x + y) % 2 + (x * y) % 3) % 2 == 0;
    }
}

} // namespace

CQrEncoder::CQrEncoder() = default;
CQrEncoder::~CQrEncoder() = default;

unsigned char CQrEncoder::module(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kMaxSymbolSize || y >= kMaxSymbolSize)
        return 0;
    return m_matrix[x][y];
}

bool CQrEncoder::encodeData(int level, int version, bool allowLargerVersion, int mask, const char *data, int length)
{
    if (!data || level < 0 || level > 3 || version < 0 || version > 40 || mask < -1 || mask > 7)
        return false;
    m_level = level;
    m_mask = mask;
    if (length <= 0)
        length = int(std::strlen(data));
    if (length == 0 || length > kMaxDataCodewords)
        return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);

    const int fitting = searchVersion(bytes, length, version);
    if (fitting == 0)
        return false;
    if (version >= fitting)
        m_version = version;
    else if (version == 0 || allowLargerVersion)
        m_version = fitting;
    else
        return false;
    if (4 * m_version + 17 >= kMaxSymbolSize)
        return false;

    finishCodewords();
    m_symbolSize = 4 * m_version + 17;
    buildMatrix();
    return true;
}

int CQrEncoder::searchVersion(const unsigned char *data, int length, int requested)
{
    const int startGroup = requested >= 27 ? 2 : requested >= 10 ? 1 : 0;
    for (int group = startGroup; group < 3; ++group) {
        if (!encodeStream(data, length, group))
            continue;
        const int needed = (m_bitCount + 7) / 8;
        for (int v = kGroupFirstVersion[group]; v <= kGroupLastVersion[group]; ++v)
            if (dataCapacity(v, m_level) >= needed)
                return v;
    }
    return 0;
}

// Segments and writes the bit stream with the group's count widths; false
// when it would not fit the largest symbol.
bool CQrEncoder::encodeStream(const unsigned char *data, int length, int group)
{
    segment(data, length, group);
    m_bitCount = 0;
    std::memset(m_data, 0, sizeof m_data);
    int offset = 0;
    for (int r = 0; r < m_runCount; ++r) {
        const Run &run = m_runs[r];
        const int characters = run.mode == Kanji ? run.count / 2 : run.count;
        if (characters >= (1 << kCountWidth[run.mode][group])
            || m_bitCount + segmentBits(run.mode, run.count, group) > kMaxStreamBits)
            return false;
        appendBits(unsigned(kModeIndicator[run.mode]), 4);
        appendBits(unsigned(characters), kCountWidth[run.mode][group]);
        const unsigned char *p = data + offset;
        switch (run.mode) {
        case Numeric:
            for (int i = 0; i < run.count; i += 3) {
                const int digits = run.count - i < 3 ? run.count - i : 3;
                unsigned value = 0;
                for (int k = 0; k < digits; ++k)
                    value = value * 10 + unsigned(p[i + k] - '0');
                appendBits(value, digits == 3 ? 10 : digits == 2 ? 7 : 4);
            }
            break;
        case Alphanumeric:
            for (int i = 0; i < run.count; i += 2) {
                if (i + 1 < run.count)
                    appendBits(unsigned(alphanumericValue(p[i]) * 45 + alphanumericValue(p[i + 1])), 11);
                else
                    appendBits(unsigned(alphanumericValue(p[i])), 6);
            }
            break;
        case Byte:
            for (int i = 0; i < run.count; ++i)
                appendBits(p[i], 8);
            break;
        case Kanji:
            for (int i = 0; i + 1 < run.count; i += 2) {
                unsigned code = unsigned(p[i]) << 8 | p[i + 1];
                code -= code <= 0x9FFC ? 0x8140 : 0xC140;
                appendBits(((code >> 8) * 0xC0) + (code & 0xFF), 13);
            }
            break;
        }
        offset += run.count;
    }
    return true;
}

int CQrEncoder::segmentBits(int mode, int count, int group)
{
    int bits = 4 + kCountWidth[mode][group];
    switch (mode) {
    case Numeric:
        bits += 10 * (count / 3) + (count % 3 == 1 ? 4 : count % 3 == 2 ? 7 : 0);
        break;
    case Alphanumeric:
        bits += 11 * (count / 2) + 6 * (count % 2);
        break;
    case Byte:
        bits += 8 * count;
        break;
    default:
        bits += 13 * (count / 2);
        break;
    }
    return bits;
}

void CQrEncoder::segment(const unsigned char *data, int length, int group)
{
    m_runCount = 0;
    for (int i = 0; i < length;) {
        int mode;
        int width = 1;
        if (isKanjiPair(data, length, i)) {
            mode = Kanji;
            width = 2;
        } else if (data[i] >= '0' && data[i] <= '9') {
            mode = Numeric;
        } else if (alphanumericValue(data[i]) >= 0) {
            mode = Alphanumeric;
        } else {
            mode = Byte;
        }
        if (m_runCount > 0 && m_runs[m_runCount - 1].mode == mode)
            m_runs[m_runCount - 1].count += width;
        else
            m_runs[m_runCount++] = Run{mode, width};
        i += width;
    }
    joinNumericAlphanumeric(group);
    joinBytes(group);
}

void CQrEncoder::removeRun(int index)
{
    for (int k = index; k + 1 < m_runCount; ++k)
        m_runs[k] = m_runs[k + 1];
    --m_runCount;
}

// A numeric run next to an alphanumeric one may be cheaper as one
// alphanumeric run, unless joining a byte neighbour is cheaper still.
void CQrEncoder::joinNumericAlphanumeric(int group)
{
    auto bits = [group](int mode, int count) { return segmentBits(mode, count, group); };
    int i = 0;
    while (i < m_runCount - 1) {
        Run *r = m_runs;
        const bool mixed = (r[i].mode == Numeric && r[i + 1].mode == Alphanumeric)
                           || (r[i].mode == Alphanumeric && r[i + 1].mode == Numeric);
        const int joined = bits(Alphanumeric, r[i].count + r[i + 1].count);
        if (!mixed || joined >= bits(r[i].mode, r[i].count) + bits(r[i + 1].mode, r[i + 1].count)) {
            ++i;
            continue;
        }
        int joinBefore = 0;
        if (i > 0 && r[i - 1].mode == Byte) {
            joinBefore = bits(Byte, r[i - 1].count + r[i].count) + bits(r[i + 1].mode, r[i + 1].count);
            if (joined + bits(Byte, r[i - 1].count) < joinBefore)
                joinBefore = 0;
        }
        int joinAfter = 0;
        if (i + 2 < m_runCount && r[i + 2].mode == Byte) {
            joinAfter = bits(r[i].mode, r[i].count) + bits(Byte, r[i + 1].count + r[i + 2].count);
            if (joined + bits(Byte, r[i + 2].count) < joinAfter)
                joinAfter = 0;
        }
        bool before = false;
        bool after = false;
        if (joinBefore && joinAfter)
            (joinBefore < joinAfter ? before : after) = true;
        else if (joinBefore)
            before = true;
        else if (joinAfter)
            after = true;

        if (before) {
            r[i - 1].count += r[i].count;
            removeRun(i);
        } else if (after) {
            r[i + 1].mode = Byte;
            r[i + 1].count += r[i + 2].count;
            removeRun(i + 2);
        } else {
            if (i + 2 < m_runCount && r[i + 2].mode == Alphanumeric) {
                r[i + 1].count += r[i + 2].count;
                removeRun(i + 2);
            }
            r[i].mode = Alphanumeric;
            r[i].count += r[i + 1].count;
            removeRun(i + 1);
            if (i > 0 && r[i - 1].mode == Alphanumeric) {
                r[i - 1].count += r[i].count;
                removeRun(i);
            }
        }
    }
}

// Two neighbouring runs may be cheaper as one byte run, the more so when
// byte runs lie on either side and can be joined too.
void CQrEncoder::joinBytes(int group)
{
    auto bits = [group](int mode, int count) { return segmentBits(mode, count, group); };
    const int byteHeader = kCountWidth[Byte][group] + 4;
    int a = 0;
    while (a < m_runCount - 1) {
        Run *r = m_runs;
        const int separate = bits(r[a].mode, r[a].count) + bits(r[a + 1].mode, r[a + 1].count);
        int joined = bits(Byte, r[a].count + r[a + 1].count);
        if (a > 0 && r[a - 1].mode == Byte)
            joined -= byteHeader;
        if (a + 2 < m_runCount && r[a + 2].mode == Byte)
            joined -= byteHeader;
        if (joined >= separate) {
            ++a;
            continue;
        }
        if (a > 0 && r[a - 1].mode == Byte) {
            r[a - 1].count += r[a].count;
            removeRun(a);
            --a;
        }
        if (a + 2 < m_runCount && r[a + 2].mode == Byte) {
            r[a + 1].count += r[a + 2].count;
            removeRun(a + 2);
        }
        r[a].mode = Byte;
        r[a].count += r[a + 1].count;
        removeRun(a + 1);
        if (a > 0)
            --a;
    }
}

void CQrEncoder::appendBits(unsigned value, int count)
{
    for (int i = count - 1; i >= 0; --i, ++m_bitCount)
        if ((value >> i) & 1)
            m_data[m_bitCount / 8] |= static_cast<unsigned char>(0x80 >> (m_bitCount % 8));
}

// Terminator, pad codewords, blocks with their correction codewords, interleaved.
void CQrEncoder::finishCodewords()
{
    m_dataCount = dataCapacity(m_version, m_level);
    const int capacityBits = m_dataCount * 8;
    const int terminator = capacityBits - m_bitCount < 4 ? capacityBits - m_bitCount : 4;
    m_bitCount += terminator; // the buffer is zero already
    for (int i = (m_bitCount + 7) / 8, k = 0; i < m_dataCount; ++i, ++k)
        m_data[i] = k % 2 == 0 ? 236 : 17;

    const int total = totalCodewords(m_version);
    const int blocks = kBlockCount[m_level][m_version];
    const int ecc = kEccPerBlock[m_level][m_version];
    const int shortBlocks = blocks - total % blocks;
    const int shortData = total / blocks - ecc;

    int blockStart[81];
    int blockLength[81];
    for (int b = 0, start = 0; b < blocks; ++b) {
        blockStart[b] = start;
        blockLength[b] = shortData + (b < shortBlocks ? 0 : 1);
        start += blockLength[b];
    }
    m_codewordCount = 0;
    for (int k = 0; k <= shortData; ++k)
        for (int b = 0; b < blocks; ++b)
            if (k < blockLength[b])
                m_codewords[m_codewordCount++] = m_data[blockStart[b] + k];
    unsigned char eccBlocks[81][30];
    for (int b = 0; b < blocks; ++b)
        reedSolomon(m_data + blockStart[b], blockLength[b], eccBlocks[b], ecc);
    for (int k = 0; k < ecc; ++k)
        for (int b = 0; b < blocks; ++b)
            m_codewords[m_codewordCount++] = eccBlocks[b][k];
}

void CQrEncoder::setFunction(int x, int y, bool dark)
{
    m_function[x][y] = true;
    m_dark[x][y] = dark;
}

void CQrEncoder::buildMatrix()
{
    std::memset(m_matrix, 0, sizeof m_matrix);
    std::memset(m_function, 0, sizeof m_function);
    std::memset(m_dark, 0, sizeof m_dark);
    placeFunctionPatterns();
    placeCodewords();

    if (m_mask < 0) {
        int bestScore = 0;
        for (int mask = 0; mask < 8; ++mask) {
            applyMask(mask);
            const int score = penaltyScore();
            if (mask == 0 || score < bestScore) {
                bestScore = score;
                m_mask = mask;
            }
        }
    }
    applyMask(m_mask);
}

void CQrEncoder::placeFunctionPatterns()
{
    const int size = 4 * m_version + 17;
    m_symbolSize = size;
    placeFinder(3, 3);
    placeFinder(size - 4, 3);
    placeFinder(3, size - 4);
    // Alignment patterns before the timing patterns, so that only those
    // centred in a finder pattern are left out; the timing patterns agree
    // with the alignment modules they cross.
    int positions[7];
    const int count = alignmentPositions(m_version, positions);
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            if (!m_function[positions[i]][positions[j]])
                placeAlignment(positions[i], positions[j]);
    for (int i = 8; i < size - 8; ++i) {
        setFunction(i, 6, i % 2 == 0);
        setFunction(6, i, i % 2 == 0);
    }
    placeVersionInfo();
    placeFormatInfo(0); // reserves the areas and the dark module
}

void CQrEncoder::placeFinder(int cx, int cy)
{
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx;
            const int y = cy + dy;
            if (x < 0 || y < 0 || x >= m_symbolSize || y >= m_symbolSize)
                continue;
            const int distance = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
            setFunction(x, y, distance != 2 && distance != 4); // separator at 4
        }
    }
}

void CQrEncoder::placeAlignment(int cx, int cy)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int distance = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
            setFunction(cx + dx, cy + dy, distance != 1);
        }
}

void CQrEncoder::placeVersionInfo()
{
    if (m_version < 7)
        return;
    int remainder = m_version;
    for (int i = 0; i < 12; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
    const int bits = m_version << 12 | remainder;
    for (int i = 0; i < 18; ++i) {
        const bool dark = (bits >> i) & 1;
        const int a = m_symbolSize - 11 + i % 3;
        const int b = i / 3;
        setFunction(a, b, dark);
        setFunction(b, a, dark);
    }
}

void CQrEncoder::placeFormatInfo(int mask)
{
    const int data = kFormatLevelBits[m_level] << 3 | mask;
    int remainder = data;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    const int bits = (data << 10 | remainder) ^ 0x5412;
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    const int size = m_symbolSize;
    for (int i = 0; i <= 5; ++i)
        setFunction(8, i, bit(i));
    setFunction(8, 7, bit(6));
    setFunction(8, 8, bit(7));
    setFunction(7, 8, bit(8));
    for (int i = 9; i < 15; ++i)
        setFunction(14 - i, 8, bit(i));
    for (int i = 0; i < 8; ++i)
        setFunction(size - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i)
        setFunction(8, size - 15 + i, bit(i));
    setFunction(8, size - 8, true);
}

void CQrEncoder::placeCodewords()
{
    const int size = m_symbolSize;
    const int totalBits = m_codewordCount * 8;
    int i = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < size; ++step) {
            const int y = upward ? size - 1 - step : step;
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                if (m_function[x][y])
                    continue;
                if (i < totalBits)
                    m_dark[x][y] = (m_codewords[i / 8] >> (7 - i % 8)) & 1;
                ++i; // modules beyond the codewords stay light
            }
        }
    }
}

void CQrEncoder::applyMask(int mask)
{
    placeFormatInfo(mask);
    for (int x = 0; x < m_symbolSize; ++x)
        for (int y = 0; y < m_symbolSize; ++y) {
            bool dark = m_dark[x][y];
            if (!m_function[x][y] && maskBit(mask, x, y))
                dark = !dark;
            m_matrix[x][y] = dark ? 1 : 0;
        }
}

int CQrEncoder::penaltyScore() const
{
    const int size = m_symbolSize;
    // Module of line `line`, position `pos`, along rows (horizontal) or columns.
    auto at = [this, size](bool horizontal, int line, int pos) -> int {
        if (pos < 0 || pos >= size)
            return -1; // outside the symbol
        return horizontal ? m_matrix[pos][line] : m_matrix[line][pos];
    };
    int score = 0;
    for (int dir = 0; dir < 2; ++dir) {
        const bool horizontal = dir == 0;
        for (int line = 0; line < size; ++line) {
            int run = 1;
            for (int pos = 1; pos <= size; ++pos) {
                if (pos < size && at(horizontal, line, pos) == at(horizontal, line, pos - 1)) {
                    ++run;
                    continue;
                }
                if (run >= 5)
                    score += run - 2;
                run = 1;
            }
            for (int j = 0; j + 6 < size; ++j) {
                static const int pattern[7] = {1, 0, 1, 1, 1, 0, 1};
                bool match = true;
                for (int k = 0; k < 7 && match; ++k)
                    match = at(horizontal, line, j + k) == pattern[k];
                if (!match || at(horizontal, line, j - 1) == 1 || at(horizontal, line, j + 7) == 1)
                    continue;
                bool darkBefore = false;
                bool darkAfter = false;
                for (int k = 2; k <= 4; ++k) {
                    darkBefore = darkBefore || at(horizontal, line, j - k) == 1;
                    darkAfter = darkAfter || at(horizontal, line, j + 6 + k) == 1;
                }
                if (!(darkBefore && darkAfter))
                    score += 40;
            }
        }
    }
    for (int x = 0; x + 1 < size; ++x)
        for (int y = 0; y + 1 < size; ++y) {
            const unsigned char c = m_matrix[x][y];
            if (m_matrix[x + 1][y] == c && m_matrix[x][y + 1] == c && m_matrix[x + 1][y + 1] == c)
                score += 3;
        }
    int light = 0;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            light += m_matrix[x][y] == 0;
    score += 10 * (std::abs(50 - (100 * light) / (size * size)) / 5);
    return score;
}
