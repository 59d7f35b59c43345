#include "CEncodeSnapShotConfig.h"

#include "ConfigDeviceContext.h"
#include "EncodeTables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

using namespace EncodeRecord;

namespace {

constexpr int kBoxWidth = 100;
constexpr int kCameraType = 2;
// Snapshots are never larger than 1080P.
constexpr int kLargestSnapshot = 2073600;
// Snap interval codes: n > 0 is n pictures a second, -n one every n seconds.
constexpr int kCameraEvery = 5, kCameraEveryLast = 120;
constexpr int kCameraLongStep = 300, kCameraLongLast = 3600;
constexpr int kRecorderEveryFirst = 2, kRecorderEveryLast = 5;

} // namespace

CEncodeSnapShotConfig::CEncodeSnapShotConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeSnapShotConfig"));
    setWindowTitle(QStringLiteral("CEncodeSnapShotConfig"));
    resize(389, 214);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
}

void CEncodeSnapShotConfig::createWidgets()
{
    const auto box = [this](const char *name) {
        auto *made = new QComboBox(this);
        made->setObjectName(QLatin1String(name));
        made->setFixedWidth(kBoxWidth);
        made->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return made;
    };
    comboBoxResolution = box("comboBoxResolution");
    comboBoxQuality = box("comboBoxQuality");
    comboBoxInterval = box("comboBoxInterval");
}

void CEncodeSnapShotConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(15);
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(40, 40, margins.right(), margins.bottom());
    grid->addWidget(new QLabel(tr("Resolution"), this), 0, 0);
    grid->addWidget(comboBoxResolution, 0, 1);
    grid->addWidget(new QLabel(tr("Quality"), this), 1, 0);
    grid->addWidget(comboBoxQuality, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    grid->addWidget(new QLabel(tr("Snap Interval"), this), 2, 0);
    grid->addWidget(comboBoxInterval, 2, 1);
    grid->addWidget(new QLabel(tr("S"), this), 2, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
}

void CEncodeSnapShotConfig::setChildrenEnabled(bool enabled)
{
    setControlsEnabled(enabled);
}

// The page shows the entry it saves into: showing another channel's (or
// channel 0's) values and then saving them here would overwrite this
// channel's snapshot settings with settings the operator never chose.
int CEncodeSnapShotConfig::entryOffset() const
{
    const int channel = g_configDeviceContext.channel;
    return channel >= 0 && channel < kMaxChannels ? kLocalFormats + channel * kChannelFormatsBytes : -1;
}

bool CEncodeSnapShotConfig::ntsc() const
{
    return int32At(kVideoStandard) != 0;
}

void CEncodeSnapShotConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setChildrenEnabled(ok != 0);
    const int entry = entryOffset();
    comboBoxResolution->clear();
    comboBoxQuality->clear();
    comboBoxInterval->clear();
    if (entry >= 0) {
        fillResolutions(entry);
        const QStringList qualities = EncodeTables::qualityNames();
        for (int i = 0; i < qualities.size(); ++i)
            comboBoxQuality->addItem(qualities[i], i + 1);
        comboBoxQuality->setCurrentIndex(
            std::max(0, comboBoxQuality->findData(int32At(entry + kSnapshotFormat + kQuality))));
        fillIntervals();
        comboBoxInterval->setCurrentIndex(
            std::max(0, comboBoxInterval->findData(int32At(entry + kSnapshotFormat + kFrameRate))));
    } else {
        setChildrenEnabled(false);
    }
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// Resolutions the channel's mask allows, up to its main stream and 1080P.
void CEncodeSnapShotConfig::fillResolutions(int entry)
{
    const int channel = g_configDeviceContext.channel;
    quint32 mask = quint32(int32At(kSnapshotResolutionMask + 4 * channel));
    if (mask == 0)
        mask = quint32(int32At(kDefaultSnapshotResolutionMask));
    const quint32 bound = quint32(EncodeTables::pixels(int32At(entry + kMainFormat + kResolution), ntsc()));
    for (int code = 0; code < EncodeTables::kResolutionCodes; ++code) {
        const quint32 pixels = quint32(EncodeTables::pixels(code, ntsc()));
        if (pixels <= bound && pixels <= quint32(kLargestSnapshot) && (mask & (1u << code)))
            comboBoxResolution->addItem(EncodeTables::resolutionName(code), code);
    }
    comboBoxResolution->setCurrentIndex(
        std::max(0, comboBoxResolution->findData(int32At(entry + kSnapshotFormat + kResolution))));
    if (comboBoxResolution->count() == 0)
        comboBoxResolution->setCurrentIndex(-1);
}

void CEncodeSnapShotConfig::fillIntervals()
{
    const auto every = [this](int seconds) { comboBoxInterval->addItem(QStringLiteral("%1").arg(seconds), -seconds); };
    if (g_configDeviceContext.deviceType == kCameraType) {
        for (int seconds = kCameraEvery; seconds <= kCameraEveryLast; ++seconds)
            every(seconds);
        for (int seconds = kCameraLongStep; seconds <= kCameraLongLast; seconds += kCameraLongStep)
            every(seconds);
        return;
    }
    comboBoxInterval->addItem(tr("0.5"), 2);
    comboBoxInterval->addItem(tr("1"), 1);
    for (int seconds = kRecorderEveryFirst; seconds <= kRecorderEveryLast; ++seconds)
        every(seconds);
}

void CEncodeSnapShotConfig::onSaveConfig()
{
    const int entry = entryOffset();
    if (entry >= 0) {
        const auto value = [](const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); };
        setInt32At(entry + kSnapshotFormat + kResolution, value(comboBoxResolution));
        setInt32At(entry + kSnapshotFormat + kQuality, value(comboBoxQuality));
        setInt32At(entry + kSnapshotFormat + kFrameRate, value(comboBoxInterval));
    }
    CConfigPageBase::onSaveConfig();
}
