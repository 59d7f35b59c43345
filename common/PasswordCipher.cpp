#include "PasswordCipher.h"

#include "CBlowfish.h"
#include "CPasswordKeys.h"

#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char hexDigit(int v)
{
    return static_cast<char>(v <= 9 ? '0' + v : 'A' + v - 10);
}

// The key schedule costs as much as some thousand blocks, and a device list
// holds hundreds of passwords under one key: each thread keeps its last one.
// Passes never keep state between calls, so reusing the cipher is safe.
CBlowfish &makeCipher(const QByteArray &key)
{
    thread_local QByteArray scheduledKey;
    thread_local std::optional<CBlowfish> cipher;
    if (!cipher || scheduledKey != key) {
        cipher.emplace(reinterpret_cast<const unsigned char *>(key.constData()), int(key.size()));
        scheduledKey = key;
    }
    return *cipher;
}

} // namespace

bool bytesToHex(const unsigned char *data, char *out, int count)
{
    for (int i = 0; i < count; ++i) {
        out[2 * i] = hexDigit(data[i] >> 4);
        out[2 * i + 1] = hexDigit(data[i] & 0x0F);
    }
    return true;
}

bool hexToBytes(const char *text, unsigned char *out, int outSize)
{
    if (!text || !out)
        return false;
    const size_t length = std::strlen(text);
    if (length % 2 != 0 || length / 2 > size_t(qMax(outSize, 0)))
        return false;
    for (size_t i = 0; i < length; i += 2) {
        const int high = hexDigitValue(text[i]);
        const int low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out[i / 2] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

bool encryptPasswordWithKey(const QByteArray &key, const char *text, char *hexOut, int hexOutSize)
{
    if (!text || !hexOut)
        return false;
    const size_t n = std::strlen(text);
    const size_t padded = (n / 8) * 8 + 8;
    if (2 * padded + 1 > size_t(qMax(hexOutSize, 0)))
        return false;
    try {
        std::vector<unsigned char> clear(padded, 0);
        std::vector<unsigned char> cipher(padded, 0);
        std::memcpy(clear.data(), text, n);
        makeCipher(key).encrypt(clear.data(), cipher.data(), int(padded), CBlowfish::ECB);
        bytesToHex(cipher.data(), hexOut, int(padded));
        hexOut[2 * padded] = '\0';
        std::memset(clear.data(), 0, clear.size());
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

bool decryptPasswordWithKey(const QByteArray &key, const char *hexText, char *textOut, int textOutSize)
{
    if (!hexText || !textOut || textOutSize <= 0)
        return false;
    const size_t digits = std::strlen(hexText);
    const size_t cipherLength = digits / 2;
    // A text that fits the output enciphers to at most 8 bytes more than the
    // output holds; anything longer cannot be one of ours.
    if (digits % 2 != 0 || cipherLength % 8 != 0 || cipherLength > size_t(textOutSize) + 8)
        return false;
    try {
        std::vector<unsigned char> cipher(cipherLength + 1, 0);
        if (!hexToBytes(hexText, cipher.data(), int(cipherLength)))
            return false;
        std::vector<unsigned char> clear(cipherLength + 1, 0);
        makeCipher(key).decrypt(cipher.data(), clear.data(), int(cipherLength), CBlowfish::ECB);
        const size_t clearLength = std::strlen(reinterpret_cast<const char *>(clear.data()));
        if (clearLength + 1 > size_t(textOutSize))
            return false;
        std::memcpy(textOut, clear.data(), clearLength + 1);
        std::memset(clear.data(), 0, clear.size());
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

bool encryptPassword(const char *text, char *hexOut, int hexOutSize)
{
    return encryptPasswordWithKey(CPasswordKeys::passwordKey(), text, hexOut, hexOutSize);
}

bool decryptPassword(const char *hexText, char *textOut, int textOutSize)
{
    return decryptPasswordWithKey(CPasswordKeys::passwordKey(), hexText, textOut, textOutSize);
}
