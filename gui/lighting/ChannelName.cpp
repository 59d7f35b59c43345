#include "ChannelName.h"

#include <QTextCodec>
#include <cstring>

namespace ChannelName {
namespace {

QTextCodec *gbk()
{
    static QTextCodec *const codec = QTextCodec::codecForName("GBK");
    return codec;
}

} // namespace

QString decode(const char (&field)[kFieldSize])
{
    const size_t length = strnlen(field, kFieldSize);
    return gbk()->toUnicode(field, static_cast<int>(length));
}

QByteArray toGbk(const QString &text) { return gbk()->fromUnicode(text); }

void encode(char (&field)[kFieldSize], const QString &name)
{
    std::memset(field, 0, kFieldSize);
    QByteArray bytes;
    // Character by character, so a cut never splits a two-byte character.
    for (char32_t point : name.toUcs4()) {
        const QByteArray one = toGbk(QString::fromUcs4(&point, 1));
        if (size_t(bytes.size() + one.size()) > kFieldSize - 1)
            break;
        bytes += one;
    }
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

} // namespace ChannelName
