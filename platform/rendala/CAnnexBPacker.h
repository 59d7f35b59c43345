#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace rendala {

// Turns Annex-B video (H.264 or H.265) of other vendors' streams and files
// into the maker's private-head frames, the form the player reads.
class CAnnexBPacker
{
public:
    static constexpr int DefaultFrameRate = 25;

    // Part of a stream: where it starts and how many bytes it holds.
    struct Span
    {
        int offset = 0;
        int length = 0;
    };

    // Whether data starts with an Annex-B start code and NAL header (and not
    // with a private head, whose fourth byte is no NAL header).
    static bool isAnnexB(const char *data, int length);
    // One access unit as one framed frame; a key unit gets the key head
    // with the time; empty when the unit holds no NAL unit.
    QByteArray pack(const QByteArray &unit, qint64 epochSeconds);
    // Whether the first key unit of the stream (in its first MiB) is H.265.
    static bool isH265Stream(const QByteArray &stream);
    // A continuous Annex-B stream cut into access units, from its first start code on.
    static QList<Span> unitSpans(const QByteArray &stream, bool h265);
    // 2 when the unit holds an H.264 key NAL unit, 5 for H.265, else 0.
    static int keyCodecOf(const char *unit, int length);
    // When a recording starts: the time it is named by ("yyyyMMddhhmmsszzz"),
    // else its file's last change.
    static qint64 startTimeOf(const QString &path);

private:
    int m_codec = 2; // 2 H.264, 5 H.265, as learnt from the last key unit
};

} // namespace rendala
