#pragma once

// QR Code model 2 encoder (ISO/IEC 18004): versions 1 to 39, levels L, M, Q
// and H, numeric, alphanumeric, byte and Kanji segments, Reed-Solomon
// blocks, and the data mask chosen by penalty score. It only builds the
// module matrix; callers draw it. All buffers are members: encoding
// allocates nothing. The object holds about 130 KB: keep it on the heap or
// as a member rather than on a worker thread's stack.
class CQrEncoder
{
public:
    enum Level { LevelL = 0, LevelM = 1, LevelQ = 2, LevelH = 3 };
    static constexpr int kMaxSymbolSize = 177;     // version 40, which is refused
    static constexpr int kMaxDataCodewords = 2956; // version 40-L
    static constexpr int kMaxCodewords = 3706;     // version 40 with correction

    CQrEncoder();
    ~CQrEncoder();

    // level 0-3 (L, M, Q, H); version 0 for the smallest that fits, or 1-40;
    // allowLargerVersion uses the smallest fitting version when the one asked
    // for is too small; mask -1 picks the mask of lowest penalty, 0-7 forces
    // one; length 0 or less takes the zero-terminated text's length.
    bool encodeData(int level, int version, bool allowLargerVersion, int mask, const char *data, int length);

    int level() const { return m_level; }
    int version() const { return m_version; }
    int mask() const { return m_mask; }
    int symbolSize() const { return m_symbolSize; }
    // 1 for a dark module, 0 for light; x is the column, y the row.
    unsigned char module(int x, int y) const;
    const unsigned char (&matrix() const)[kMaxSymbolSize][kMaxSymbolSize] { return m_matrix; }

    // The data codewords of the last symbol (before error correction).
    const unsigned char *dataCodewords() const { return m_data; }
    int dataCodewordCount() const { return m_dataCount; }

private:
    enum Mode { Numeric = 0, Alphanumeric = 1, Byte = 2, Kanji = 3 };
    struct Run
    {
        int mode;
        int count; // bytes
    };

    int searchVersion(const unsigned char *data, int length, int requested);
    bool encodeStream(const unsigned char *data, int length, int group);
    void segment(const unsigned char *data, int length, int group);
    void joinNumericAlphanumeric(int group);
    void joinBytes(int group);
    void removeRun(int index);
    static int segmentBits(int mode, int count, int group);
    void appendBits(unsigned value, int count);
    void finishCodewords();
    void buildMatrix();
    void placeFunctionPatterns();
    void placeFinder(int x, int y);
    void placeAlignment(int x, int y);
    void placeVersionInfo();
    void placeFormatInfo(int mask);
    void placeCodewords();
    void applyMask(int mask);
    int penaltyScore() const;
    void setFunction(int x, int y, bool dark);

    int m_level = 0;
    int m_version = 0;
    int m_mask = 0;
    int m_symbolSize = 0;

    Run m_runs[kMaxDataCodewords + 1];
    int m_runCount = 0;
    int m_bitCount = 0;
    unsigned char m_data[kMaxDataCodewords];
    int m_dataCount = 0;
    unsigned char m_codewords[kMaxCodewords];
    int m_codewordCount = 0;

    unsigned char m_matrix[kMaxSymbolSize][kMaxSymbolSize];
    bool m_function[kMaxSymbolSize][kMaxSymbolSize];
    bool m_dark[kMaxSymbolSize][kMaxSymbolSize]; // before masking
};
