// The stream page's answers from the device and its encode budget.
#include "CEncodeMediaConfig.h"

#include "EncodeTables.h"
#include "RecordField.h"

#include <QComboBox>
#include <QCheckBox>
#include <QSignalBlocker>
#include <algorithm>

using namespace EncodeRecord;

namespace {

constexpr int kAnswerValues = 6;

int streamOffset(int stream)
{
    return stream ? kExtraFormat : kMainFormat;
}

} // namespace

// ---------------------------------------------------------------------------
// Bit-rate answers

void CEncodeMediaConfig::onUpdateQualifiedRate(int stream, const QByteArray &answer)
{
    if (stream != Main && stream != Extra)
        return;
    fillBitRates(stream, answer, streamField(stream, kBitRate));
}

// The answer to a resolution change runs the budget; the queries the budget
// itself causes do not run it again.
void CEncodeMediaConfig::onUpdateEncodeBitRateValue(int stream, const QByteArray &answer, int value)
{
    if (stream != Main && stream != Extra)
        return;
    fillBitRates(stream, answer, value);
    if (m_budgetPending)
        runEncodeBudget();
    m_budgetPending = false;
}

// The offered rates end at the first value of 0 or less. The first rate at
// or above the target is selected, else the highest one.
void CEncodeMediaConfig::fillBitRates(int stream, const QByteArray &answer, int target)
{
    QComboBox *list = controls(stream).bitRate;
    list->clear();
    int selected = -1;
    for (int i = 0; i < kAnswerValues; ++i) {
        const int rate = RecordField::int32At(answer, 4 * i);
        if (rate <= 0)
            break;
        list->addItem(QString::number(rate));
        if (selected < 0 && rate >= target)
            selected = i;
    }
    list->setCurrentIndex(selected >= 0 ? selected : list->count() - 1);
}

// ---------------------------------------------------------------------------
// Encode budget

void CEncodeMediaConfig::runEncodeBudget()
{
    const int mainResolution = streamField(Main, kResolution);
    const qint64 budget = channelBudget();
    const quint32 mask = extraMaskRow(mainResolution);
    capExtraResolution(mask);
    // A main resolution that alone needs more than the budget leaves no
    // frame rate to offer; the list empties and the stored rate stays.
    const Fit mainFit = fit(mainResolution, streamField(Main, kFrameRate), budget);
    refitFrameRates(Main, mainFit.fits ? mainFit.frameRate : 0);
    const Fit extraFit = fit(streamField(Extra, kResolution), streamField(Extra, kFrameRate), extraBudget(budget));
    // An extra stream whose resolution alone needs more than is left keeps
    // what it offers: there is no smaller right answer to narrow to.
    const int bound = extraFit.fits ? extraFit.resolution : streamField(Extra, kResolution);
    const int limit = extraFit.fits ? extraFit.frameRate : comboBoxFPSExtra->count();
    enableExtraControls(streamFlag(Extra, kVideoEnable));
    const QByteArray previous(m_record + formatsOffset() + kExtraFormat, kStreamFormatBytes);
    const int previousResolution = RecordField::int32At(previous, kResolution);
    if (previousResolution < 0 || previousResolution >= EncodeTables::kResolutionCodes)
        return;
    m_ready = false;
    rebuildExtraResolutions(mask, mainResolution, bound);
    if (comboBoxFPSExtra->count() != limit) {
        const int position = comboBoxFPSExtra->currentIndex();
        fillNumbers(comboBoxFPSExtra, limit);
        comboBoxFPSExtra->setCurrentIndex(std::min(position, limit - 1));
    }
    m_ready = true;
    comboBoxResolutionExtra->setCurrentIndex(-1);
    reselectExtra(previous, limit);
}

// What the device's other local channels already encode is not available
// to this one; digital channels are encoded elsewhere.
qint64 CEncodeMediaConfig::othersLoad() const
{
    qint64 power = quint32(int32At(kMaxEncodePower));
    const int local = std::clamp(int32At(kLocalChannelCount), 0, kMaxChannels);
    for (int i = 0; i < local; ++i) {
        if (i == m_channel)
            continue;
        const int formats = kLocalFormats + i * kChannelFormatsBytes;
        for (int stream : {Main, Extra}) {
            const int format = formats + streamOffset(stream);
            if (flagAt(format + kVideoEnable))
                power -= qint64(pixels(int32At(format + kResolution))) * int32At(format + kFrameRate);
        }
    }
    return power;
}

// The channel's own limit caps the budget; a load above the device's power
// leaves the channel its limit.
qint64 CEncodeMediaConfig::channelBudget() const
{
    const qint64 power = othersLoad();
    const quint32 limit = quint32(int32At(kChannelPowerLimit + 4 * m_channel));
    if (limit == 0)
        return power;
    return power < 0 || power > qint64(limit) ? qint64(limit) : power;
}

// The row of the channel's extra-stream masks (a digital channel's by its
// block), the column of the main resolution.
quint32 CEncodeMediaConfig::extraMaskRow(int mainResolution) const
{
    const int row = isDigital() ? m_digitalBlock : m_channel;
    if (row < 0 || row >= kMaxChannels || mainResolution < 0 || mainResolution >= EncodeTables::kResolutionCodes)
        return 0;
    return quint32(int32At(kExtraResolutionMask + row * kExtraResolutionMaskRow + 4 * mainResolution));
}

// The largest extra resolution the mask allows, when the extra stream is larger.
void CEncodeMediaConfig::capExtraResolution(quint32 mask)
{
    int largest = -1;
    quint32 largestPixels = 0;
    for (int code = 0; code < EncodeTables::kResolutionCodes; ++code) {
        const quint32 candidate = quint32(pixels(code));
        if ((mask & (1u << code)) && (largest < 0 || candidate > largestPixels)) {
            largest = code;
            largestPixels = candidate;
        }
    }
    if (largest >= 0 && largestPixels < quint32(pixels(streamField(Extra, kResolution))))
        setStreamField(Extra, kResolution, largest);
}

// The frame rate the budget leaves at a resolution, and the largest
// resolution it allows; a budget of 0 or less sets no limit.
CEncodeMediaConfig::Fit CEncodeMediaConfig::fit(int resolution, int frameRate, qint64 budget) const
{
    if (budget <= 0)
        return {resolution, frameRate, true};
    const int own = pixels(resolution);
    if (own <= 0 || own > budget)
        return {-1, -1, false};
    const int most = EncodeTables::maxFrameRate(int32At(kVideoStandard) != 0);
    Fit result{resolution, int(std::min<qint64>(budget / own, most)), true};
    int best = own;
    for (int code = 0; code < EncodeTables::kResolutionCodes; ++code) {
        const int candidate = pixels(code);
        if (candidate <= budget && candidate > best) {
            result.resolution = code;
            best = candidate;
        }
    }
    return result;
}

// The list offers 1 to the limit; the selection stays where it was, or
// moves to the last entry, and a changed rate asks for its bit rates. A
// list that an earlier budget emptied has no selection: the stored rate,
// which the emptying kept, gives the position, so the rate shown is the
// rate saved.
void CEncodeMediaConfig::refitFrameRates(int stream, int limit)
{
    QComboBox *list = controls(stream).fps;
    if (list->count() == limit)
        return;
    int position = list->currentIndex();
    if (position < 0)
        position = std::max(streamField(stream, kFrameRate) - 1, 0);
    {
        const QSignalBlocker quiet(list);
        fillNumbers(list, std::max(limit, 0));
        list->setCurrentIndex(std::min(position, list->count() - 1));
    }
    if (list->currentIndex() >= 0 && list->currentIndex() + 1 != streamField(stream, kFrameRate))
        setFrameRate(stream, list->currentIndex());
}

// What the main stream leaves, and, on devices that share their power
// equally, at most one local channel's share. A device without local
// channels has no share to take.
qint64 CEncodeMediaConfig::extraBudget(qint64 channelBudget) const
{
    qint64 budget = channelBudget;
    if (streamFlag(Main, kVideoEnable))
        budget -= qint64(pixels(streamField(Main, kResolution))) * streamField(Main, kFrameRate);
    const int local = int32At(kLocalChannelCount);
    if (int32At(kSharePowerPerChannel) == 0 || local <= 0)
        return budget;
    qint64 shared = quint32(int32At(kMaxEncodePower));
    if (flagAt(kShareCountsExtraStreams))
        for (int i = 0; i < std::min(local, kMaxChannels); ++i) {
            const int format = kLocalFormats + i * kChannelFormatsBytes + kExtraFormat;
            if (flagAt(format + kVideoEnable))
                shared -= qint64(pixels(int32At(format + kResolution))) * int32At(format + kFrameRate);
        }
    const qint64 share = quint32(shared) / quint32(local);
    return budget < 0 ? share : std::min(budget, share);
}

// The extra resolutions the device's mask allows beside the main one, as
// narrowed by the table's own mask (not for 5M, and not for rows without
// one), up to the bound.
void CEncodeMediaConfig::rebuildExtraResolutions(quint32 mask, int mainResolution, int bound)
{
    const int tableMask = EncodeTables::extraStreamMask(mainResolution);
    if (mainResolution != EncodeTables::k5M && tableMask != EncodeTables::kNoMask)
        mask &= quint32(tableMask);
    const quint32 boundPixels = quint32(pixels(bound));
    comboBoxResolutionExtra->clear();
    for (int code = 0; code < EncodeTables::kResolutionCodes; ++code) {
        const bool offered = quint32(pixels(code)) <= boundPixels && (mask & (1u << code));
        if (offered)
            comboBoxResolutionExtra->addItem(EncodeTables::resolutionName(code), code);
        setInt32At(kExtraResolutionSupported + 4 * code, offered ? 1 : 0);
    }
}

// The extra stream returns to its previous values where they are still on
// offer; the re-selected resolution's query carries the flag word.
void CEncodeMediaConfig::reselectExtra(const QByteArray &previous, int limit)
{
    const int resolution = RecordField::int32At(previous, kResolution);
    const int index = comboBoxResolutionExtra->findData(resolution);
    if (index >= 0) {
        m_reselectGuard = true;
        comboBoxResolutionExtra->setCurrentIndex(index);
        m_reselectGuard = false;
        setStreamField(Extra, kResolution, resolution);
    } else if (comboBoxResolutionExtra->count() > 0) {
        comboBoxResolutionExtra->setCurrentIndex(0);
    }
    const int frameRate = RecordField::int32At(previous, kFrameRate);
    const int rate = frameRate < limit ? frameRate : limit;
    selectPosition(comboBoxFPSExtra, rate - 1);
    setStreamField(Extra, kFrameRate, rate);
    const int control = RecordField::int32At(previous, kBitRateControl);
    const int quality = RecordField::int32At(previous, kQuality);
    const int interval = RecordField::int32At(previous, kIFrameInterval);
    setStreamField(Extra, kBitRateControl, control);
    setStreamField(Extra, kQuality, quality);
    setStreamField(Extra, kIFrameInterval, interval);
    selectPosition(comboBoxStreamCtrlExtra, control);
    selectPosition(comboBoxQualityExtra, quality - 1);
    selectPosition(comboBoxIFrameInterExtra, interval - 1);
}
