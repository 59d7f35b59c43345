#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// Fixed-size 8-bit text fields of the records hold UTF-8, NUL-terminated.
namespace TextField {
// Copies text into field, cutting at a character boundary so that it always
// ends with a NUL inside size bytes. Bytes after the NUL are zeroed.
void copy(char *field, size_t size, const QByteArray &utf8);
void copy(char *field, size_t size, const QString &text);
void copy(char *field, size_t size, const char *text);
// Reads a field up to its first NUL or its end.
QString read(const char *field, size_t size);
QByteArray readBytes(const char *field, size_t size);

// How the records of the device network pages lay out their texts, beside
// the rule above (a NUL inside the field, the bytes after it zeroed):
enum class Tail {
    Zeroed,       // a NUL inside the field, the bytes after it zeroed
    Kept,         // a NUL inside the field, the bytes after it left as they were
    FullWidth     // the text may fill every byte, with no NUL; shorter texts are zero-padded
};
// The character set of a field: the local 8-bit set (UTF-8) or Latin-1,
// where a character outside Latin-1 becomes '?'. A field is read and
// written with the same one, so that a round trip keeps its text.
enum class Encoding { Local8Bit, Latin1 };

void write(char *field, size_t size, const QString &text, Tail tail, Encoding encoding = Encoding::Local8Bit);
QString read(const char *field, size_t size, Encoding encoding);
}

// Shorthand for array fields: setField(rec.szName, "x"), fieldText(rec.szName).
template <size_t N, typename T>
inline void setField(char (&field)[N], const T &text) { TextField::copy(field, N, text); }
template <size_t N>
inline QString fieldText(const char (&field)[N]) { return TextField::read(field, N); }
// Copies one fixed text field into another, cut and terminated to fit.
template <size_t N, size_t M>
inline void copyField(char (&to)[N], const char (&from)[M])
{
    TextField::copy(to, N, TextField::readBytes(from, M));
}
