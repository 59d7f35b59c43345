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

    // Whether data starts with an Annex-B start code and NAL header (and not
    // with a private head, whose fourth byte is no NAL header).
    static bool isAnnexB(const char *data, int length);
    // One access unit as one framed frame; a key unit gets the key head
    // with the time; empty when the unit holds no NAL unit.
    QByteArray pack(const QByteArray &unit, qint64 epochSeconds);
    // A continuous Annex-B stream cut into access units.
    static QList<QByteArray> splitUnits(const QByteArray &stream);
    // Writes the Annex-B stream of source (after its first skip bytes) as a
    // private-head file; the first key frame carries startSeconds.
    static bool convertFile(const QString &source, qint64 skip, const QString &target, qint64 startSeconds);
    // The conversion into a new temporary file, which the caller removes;
    // the start time is the one the recording is named by ("yyyyMMddhhmmsszzz"),
    // else the file's own. Empty on failure.
    static QString convertToTemporary(const QString &source, qint64 skip);

private:
    int m_codec = 2; // 2 H.264, 5 H.265, as learnt from the last key unit
};

} // namespace rendala
