#pragma once

#include <QtGlobal>

// One 64-bit Blowfish block; eight bytes map to it big-endian (byte 0 is the
// most significant byte of the left half).
struct BlowfishBlock
{
    quint32 left = 0;
    quint32 right = 0;
};

// The Blowfish block cipher (16 rounds, 64-bit block, key of up to 448 bits)
// with buffer passes in ECB, CBC or CFB-64 mode.
class CBlowfish
{
public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };

    // Keys longer than 56 bytes are cut to 56. An empty key leaves the
    // initial P-array unkeyed (only the expansion runs).
    CBlowfish(const unsigned char *key, int keyLength, const BlowfishBlock &chain = BlowfishBlock());

    void encryptBlock(BlowfishBlock &block) const;
    void decryptBlock(BlowfishBlock &block) const;

    // Whole buffers; a length of 0 or one that is not a multiple of 8 does
    // nothing. Every pass starts chaining from the block given at construction.
    void encrypt(unsigned char *buffer, int length, int mode = ECB);
    void decrypt(unsigned char *buffer, int length, int mode = ECB);
    void encrypt(const unsigned char *input, unsigned char *output, int length, int mode = ECB);
    void decrypt(const unsigned char *input, unsigned char *output, int length, int mode = ECB);

    static constexpr int kMaxKeyLength = 56;

private:
    quint32 roundFunction(quint32 x) const;
    void keySchedule(const unsigned char *key, int keyLength);
    static BlowfishBlock readBlock(const unsigned char *bytes);
    static void writeBlock(const BlowfishBlock &block, unsigned char *bytes);

    BlowfishBlock m_initialChain;
    BlowfishBlock m_chain;
    quint32 m_p[18];
    quint32 m_s[4][256];
};
