#pragma once

// MD5 (RFC 1321) and the text forms derived from it. Texts are 8-bit and
// zero-terminated; their digest covers their bytes without the terminator.
// All state lives on the caller's stack, so any thread may call these.

// The 16-byte MD5 digest of length bytes of data.
void md5Digest(unsigned char digest[16], const void *data, unsigned long long length);

// Hex text of the MD5 of text: form 0 the middle 8 digest bytes (4-11) in
// lower-case hex, 1 the same upper-case, 2 all 16 bytes lower-case, 3 all 16
// upper-case; the text ends with a zero byte (17 or 33 bytes). Another form
// writes nothing.
void md5HexString(char *output, const char *text, int form);

// The 8-character password hash that devices expect (0-9, A-Z, a-z); no
// terminator is written.
void makeDevicePasswordHash(char output[8], const char *text);

// length decimal digits taken from the chain of device password hashes of
// text; no terminator. Null output or text gives null.
char *makeNumericCode(char *output, int length, const char *text);
