#pragma once

#include <QByteArray>

// Stored passwords: Blowfish ECB over the text followed by zero bytes up to
// the next multiple of 8 (at least one zero byte), written as upper-case hex.
// Output buffers belong to the caller; every caller of this system passes a
// zero-filled buffer of kPasswordBufferSize bytes, and a result that would
// not fit the given size is refused rather than written past its end.
// This keeps stored passwords from being read at a glance; it does not
// protect them from anyone who has the key setting.

constexpr int kPasswordBufferSize = 256;

// With the password key of CPasswordKeys.
bool encryptPassword(const char *text, char *hexOut, int hexOutSize = kPasswordBufferSize);
bool decryptPassword(const char *hexText, char *textOut, int textOutSize = kPasswordBufferSize);

// The same with a key of the caller's (the device store's key pair).
bool encryptPasswordWithKey(const QByteArray &key, const char *text, char *hexOut, int hexOutSize);
bool decryptPasswordWithKey(const QByteArray &key, const char *hexText, char *textOut, int textOutSize);

// 2 x count upper-case hex characters, no terminator; always true.
bool bytesToHex(const unsigned char *data, char *out, int count);
// Half as many bytes as text has characters. Fails on an odd length, on a
// character other than 0-9 and A-F (lower case included), and when the bytes
// would not fit outSize. Bytes decoded before a bad character stay written.
bool hexToBytes(const char *text, unsigned char *out, int outSize);
