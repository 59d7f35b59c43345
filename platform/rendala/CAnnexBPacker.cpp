#include "CAnnexBPacker.h"

#include "PrivateFrameHead.h"

#include <QDateTime>
#include <QFileInfo>

namespace rendala {

namespace {

struct Nal
{
    int start = 0;  // first byte after the start code
    int end = 0;
};

QList<Nal> nalsOf(const QByteArray &data)
{
    QList<Nal> nals;
    const int n = int(data.size());
    const auto *p = reinterpret_cast<const uint8_t *>(data.constData());
    for (int i = 0; i + 2 < n; ++i) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            if (!nals.isEmpty()) {
                int end = i;
                while (end > nals.last().start && p[end - 1] == 0)
                    --end;
                nals.last().end = end;
            }
            nals.append(Nal{i + 3, n});
            i += 2;
        }
    }
    return nals;
}

// The codec a key NAL unit belongs to: 2 for an H.264 parameter set or IDR
// picture, 5 for an H.265 parameter set or random-access picture (whose
// two-byte header ends in 01), 0 for any other unit.
int keyCodec(const uint8_t *nal, int length)
{
    if (length < 1)
        return 0;
    const uint8_t header = nal[0];
    if (length >= 2 && nal[1] == 0x01) {
        const int type = (header >> 1) & 0x3F;
        if ((type >= 16 && type <= 21) || (type >= 32 && type <= 34))
            return 5;
    }
    const int type = header & 0x1F;
    return (header & 0x80) == 0 && (type == 5 || type == 7) ? 2 : 0;
}

// Whether a NAL unit opens a new access unit once a picture was seen.
bool startsUnit(const uint8_t *nal, int length, bool h265)
{
    if (length < 3)
        return false;
    if (h265) {
        const int type = (nal[0] >> 1) & 0x3F;
        if (type == 35 || (type >= 32 && type <= 34) || type == 39)
            return true;
        return type < 32 && (nal[2] & 0x80);
    }
    const int type = nal[0] & 0x1F;
    if (type == 9 || type == 7 || type == 8 || type == 6)
        return true;
    return (type == 1 || type == 5) && (nal[1] & 0x80);
}

bool isPicture(uint8_t header, bool h265)
{
    return h265 ? ((header >> 1) & 0x3F) < 32 : ((header & 0x1F) == 1 || (header & 0x1F) == 5);
}

} // namespace

bool CAnnexBPacker::isAnnexB(const char *data, int length)
{
    const auto *p = reinterpret_cast<const uint8_t *>(data);
    if (length >= 5 && p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 1)
        return (p[4] & 0x80) == 0;
    return length >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 1 && (p[3] & 0x80) == 0;
}

QByteArray CAnnexBPacker::pack(const QByteArray &unit, qint64 epochSeconds)
{
    if (nalsOf(unit).isEmpty())
        return {};
    const int codec = keyCodecOf(unit.constData(), int(unit.size()));
    if (codec)
        m_codec = codec;
    PrivateFrameHead::Head head;
    head.dataLength = uint32_t(unit.size());
    if (codec) {
        head.kind = PrivateFrameHead::KeyFrame;
        head.encoding = m_codec == 5 ? PrivateFrameHead::EncodingH265 : PrivateFrameHead::EncodingH264;
        head.frameRate = DefaultFrameRate;
        const QDateTime t = QDateTime::fromSecsSinceEpoch(epochSeconds);
        head.year = t.date().year();
        head.month = t.date().month();
        head.day = t.date().day();
        head.hour = t.time().hour();
        head.minute = t.time().minute();
        head.second = t.time().second();
    } else {
        head.kind = PrivateFrameHead::VideoFrame;
    }
    return PrivateFrameHead::make(head) + unit;
}

int CAnnexBPacker::keyCodecOf(const char *unit, int length)
{
    const QByteArray bytes = QByteArray::fromRawData(unit, length);
    const auto *p = reinterpret_cast<const uint8_t *>(unit);
    for (const Nal &nal : nalsOf(bytes))
        if (const int codec = keyCodec(p + nal.start, nal.end - nal.start))
            return codec;
    return 0;
}

bool CAnnexBPacker::isH265Stream(const QByteArray &stream)
{
    const QByteArray head = stream.left(1 << 20);
    const auto *p = reinterpret_cast<const uint8_t *>(head.constData());
    for (const Nal &nal : nalsOf(head))
        if (const int codec = keyCodec(p + nal.start, nal.end - nal.start))
            return codec == 5;
    return false;
}

QList<CAnnexBPacker::Span> CAnnexBPacker::unitSpans(const QByteArray &stream, bool h265)
{
    QList<Span> units;
    const auto *p = reinterpret_cast<const uint8_t *>(stream.constData());
    int unitStart = -1;
    bool pictureSeen = false;
    for (const Nal &nal : nalsOf(stream)) {
        // The unit begins at the start code in front of the NAL header.
        int codeStart = nal.start - 3;
        if (codeStart > 0 && p[codeStart - 1] == 0)
            --codeStart;
        const int length = nal.end - nal.start;
        if (unitStart < 0) {
            unitStart = codeStart;
        } else if (pictureSeen && startsUnit(p + nal.start, length, h265)) {
            units.append({unitStart, codeStart - unitStart});
            unitStart = codeStart;
            pictureSeen = false;
        }
        if (length > 0 && isPicture(p[nal.start], h265))
            pictureSeen = true;
    }
    if (unitStart >= 0)
        units.append({unitStart, int(stream.size()) - unitStart});
    return units;
}

qint64 CAnnexBPacker::startTimeOf(const QString &path)
{
    const QFileInfo info(path);
    const QDateTime named = QDateTime::fromString(info.completeBaseName(), QStringLiteral("yyyyMMddhhmmsszzz"));
    return named.isValid() ? named.toSecsSinceEpoch() : info.lastModified().toSecsSinceEpoch();
}

} // namespace rendala
