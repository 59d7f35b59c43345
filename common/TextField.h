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
