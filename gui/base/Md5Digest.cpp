#include "Md5Digest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const uint32_t kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
    0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
    0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
    0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
    0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

const int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t rotateWordLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

void transform(uint32_t state[4], const unsigned char block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16
               | uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int k;
        switch (round) {
        case 0: f = (b & c) | (~b & d); k = i; break;
        case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; k = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); k = (7 * i) % 16; break;
        }
        const uint32_t next = b + rotateWordLeft(a + f + x[k] + kSineTable[i], kShifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Digits and letters of the device password hash, in value order.
char hashCharacter(int v)
{
    if (v < 10)
        return char('0' + v);
    if (v < 36)
        return char('A' + v - 10);
    return char('a' + v - 36);
}

} // namespace

void md5Digest(unsigned char digest[16], const void *data, unsigned long long length)
{
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto *bytes = static_cast<const unsigned char *>(data);
    unsigned long long offset = 0;
    for (; offset + 64 <= length; offset += 64)
        transform(state, bytes + offset);

    // Completion: 0x80, zeros to 56 mod 64, then the bit count little-endian.
    unsigned char tail[128] = {};
    const size_t rest = size_t(length - offset);
    if (rest)
        std::memcpy(tail, bytes + offset, rest);
    tail[rest] = 0x80;
    const size_t tailLength = rest < 56 ? 64 : 128;
    const unsigned long long bits = length * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (size_t i = 0; i < tailLength; i += 64)
        transform(state, tail + i);

    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<unsigned char>(state[i / 4] >> (8 * (i % 4)));
}

void md5HexString(char *output, const char *text, int form)
{
    if (!output || !text || form < 0 || form > 3)
        return;
    unsigned char digest[16];
    md5Digest(digest, text, std::strlen(text));
    const bool middleOnly = form < 2;
    const char *pattern = (form % 2) ? "%02X" : "%02x";
    const int first = middleOnly ? 4 : 0;
    const int count = middleOnly ? 8 : 16;
    for (int i = 0; i < count; ++i)
        std::snprintf(output + 2 * i, 3, pattern, digest[first + i]);
}

void makeDevicePasswordHash(char output[8], const char *text)
{
    unsigned char digest[16];
    md5Digest(digest, text, text ? std::strlen(text) : 0);
    for (int i = 0; i < 8; ++i)
        output[i] = hashCharacter((digest[2 * i] + digest[2 * i + 1]) % 62);
}

char *makeNumericCode(char *output, int length, const char *text)
{
    if (!output || !text)
        return nullptr;
    char hash[9] = {};
    makeDevicePasswordHash(hash, text);
    int written = 0;
    // A chain of hashes without digits would never end: give up after many.
    for (int round = 0; written < length; ++round) {
        if (round > 100000)
            return nullptr;
        for (int i = 0; i < 8 && written < length; ++i)
            if (hash[i] >= '0' && hash[i] <= '9')
                output[written++] = hash[i];
        char next[9] = {};
        makeDevicePasswordHash(next, hash);
        std::memcpy(hash, next, sizeof hash);
    }
    return output;
}
