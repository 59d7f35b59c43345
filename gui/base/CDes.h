#pragma once

// A DES-structured block cipher over 8-byte blocks in ECB mode, with a
// two-key triple (encrypt-decrypt-encrypt) form for keys of 9-16 bytes.
// It uses the tables of FIPS 46-3 but differs from the standard in three
// ways, so its output is not standard DES: bits are numbered from the least
// significant bit of each byte, each S-box output is laid out least
// significant bit first, and the halves are not swapped after round 16.
//
// Key bytes (at most 16) are zero-filled to 16; 8 or fewer give single DES
// with bytes 0-7, more give triple DES with K1 = bytes 0-7, K2 = bytes 8-15.
// (length + 7) / 8 whole blocks are transformed: the caller provides whole
// blocks. Output may be the same buffer as input. Every call computes its
// own key schedule on the stack, so calls may overlap.
class CDes
{
public:
    static bool encrypt(char *output, const char *input, long length, const char *key, int keyLength);
    static bool decrypt(char *output, const char *input, long length, const char *key, int keyLength);

    // Standard FIPS 46-3 DES of one block over the same tables, so that the
    // tables can be checked against the standard's published vectors.
    static void fipsEncryptBlock(unsigned char output[8], const unsigned char input[8], const unsigned char key[8]);

private:
    struct SubKeys
    {
        bool k[16][48];
    };
    static void makeSubKeys(SubKeys &subKeys, const unsigned char key[8], bool standard);
    static void transformBlock(unsigned char output[8], const unsigned char input[8], const SubKeys &subKeys,
                               bool decrypt, bool standard);
    static bool run(char *output, const char *input, long length, const char *key, int keyLength, bool decrypt);
};
