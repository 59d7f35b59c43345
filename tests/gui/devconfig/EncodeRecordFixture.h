#pragma once

// Encode records for the encode page tests: a recorder whose channels and
// encoder are stated field by field, over zeros or over a background
// pattern (so that a byte written at the wrong place shows).
#include "FixtureConfigTransport.h"
#include "RecordField.h"
#include "SetwrightRecords.h"

#include <QByteArray>
#include <QComboBox>
#include <QList>
#include <QStringList>

namespace EncodeRecordFixture {

using namespace EncodeRecord;

struct StreamFormat
{
    int compression = 7;
    int resolution = 3;
    int control = 0; // CBR
    int quality = 4;
    int frameRate = 25;
    int bitRate = 512;
    int interval = 2;
    bool video = true;
    bool audio = false;
};

inline int formatsOf(int channel)
{
    return kLocalFormats + channel * kChannelFormatsBytes;
}

inline int bits(const QList<int> &codes)
{
    int mask = 0;
    for (int code : codes)
        mask |= 1 << code;
    return mask;
}

class Record
{
public:
    explicit Record(bool patterned = false)
        : m_bytes(patterned ? RecordBuilder(kSize).pattern().bytes() : QByteArray(kSize, '\0'))
    {
        if (patterned)
            clearPatternedFields();
        int32(kLocalChannelCount, 4).int32(kHasDigitalChannels, 0).int32(kVideoStandard, 0);
        int32(kMainMaxFrameRate, 25).int32(kExtraMaxFrameRate, 25);
        compressions({7, 8}, {7, 8});
        resolutions({0, 3, 11, 12, 14, 18}, {0, 1, 3, 4, 11});
        for (int main = 0; main < kResolutionCodes; ++main)
            extraMask(0, main, bits({0, 1, 3, 4, 11}));
        stream(formatsOf(0) + kMainFormat, {7, 11, 0, 4, 25, 2048, 2, true, false});
        stream(formatsOf(0) + kExtraFormat, {7, 3, 0, 4, 25, 512, 2, true, false});
    }

    Record &int32(int offset, int value)
    {
        RecordField::setInt32At(m_bytes, offset, value);
        return *this;
    }
    Record &byte(int offset, int value)
    {
        RecordField::setByteAt(m_bytes, offset, quint8(value));
        return *this;
    }
    Record &compressions(const QList<int> &main, const QList<int> &extra)
    {
        for (int code = 0; code < kCompressionCodes; ++code) {
            int32(kMainCompressionSupported + 4 * code, main.contains(code));
            int32(kExtraCompressionSupported + 4 * code, extra.contains(code));
        }
        return *this;
    }
    Record &resolutions(const QList<int> &main, const QList<int> &extra)
    {
        for (int code = 0; code < kResolutionCodes; ++code) {
            int32(kMainResolutionSupported + 4 * code, main.contains(code));
            int32(kExtraResolutionSupported + 4 * code, extra.contains(code));
        }
        return *this;
    }
    Record &extraMask(int row, int mainResolution, int mask)
    {
        return int32(kExtraResolutionMask + row * kExtraResolutionMaskRow + 4 * mainResolution, mask);
    }
    Record &stream(int offset, const StreamFormat &format)
    {
        int32(offset + kCompression, format.compression).int32(offset + kResolution, format.resolution);
        int32(offset + kBitRateControl, format.control).int32(offset + kQuality, format.quality);
        int32(offset + kFrameRate, format.frameRate).int32(offset + kBitRate, format.bitRate);
        int32(offset + kIFrameInterval, format.interval);
        return byte(offset + kVideoEnable, format.video).byte(offset + kAudioEnable, format.audio);
    }
    QByteArray bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    // The flags and counts a page reads hold 0 unless a test sets them; the
    // rest of the pattern stays, to be sent back unchanged.
    void clearPatternedFields()
    {
        for (int flag = 6; flag < 40; ++flag)
            byte(flag, 0);
        for (int offset : {kMaxEncodePower, kSharePowerPerChannel, kProfileMask, kProfile})
            int32(offset, 0);
        for (int channel = 0; channel < kMaxChannels; ++channel) {
            int32(kChannelPowerLimit + 4 * channel, 0);
            byte(kSmartEncodeOn + channel, 0);
            for (int stream : {kMainFormat, kExtraFormat}) {
                byte(formatsOf(channel) + stream + kVideoEnable, 0);
                byte(formatsOf(channel) + stream + kAudioEnable, 0);
            }
            for (int main = 0; main < kResolutionCodes; ++main)
                extraMask(channel, main, 0);
        }
        m_bytes.replace(kRemotePreviewConfig, 2 * kPreviewBlockBytes, QByteArray(2 * kPreviewBlockBytes, '\0'));
    }

    QByteArray m_bytes;
};

// The texts a list offers.
inline QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A bit-rate answer: up to six kbit/s values, the int at +24 set.
inline QByteArray answer(const QList<int> &rates)
{
    RecordBuilder block(128);
    for (int i = 0; i < rates.size() && i < 6; ++i)
        block.int32(4 * i, rates[i]);
    block.int32(24, 1);
    return block;
}

} // namespace EncodeRecordFixture
