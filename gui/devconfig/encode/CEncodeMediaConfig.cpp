#include "CEncodeMediaConfig.h"

#include "CMultiChannelConfig.h"
#include "ConfigDeviceContext.h"
#include "EncodeTables.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSpacerItem>
#include <QToolButton>
#include <algorithm>
#include <cstring>

using namespace EncodeRecord;

namespace {

constexpr int kIFrameIntervals = 12;
// A frame-rate list longer than any camera offers comes from a broken
// record; the list stops here rather than growing to millions of rows.
constexpr int kMostFrameRates = 120;
constexpr int kBoxWidth = 150;
constexpr int kCameraType = 2;
constexpr int kH265xAbility = 196;
constexpr int kVbr = 1;
constexpr int kSmartIFrameInterval = 1; // position of "2"

struct Profile
{
    const char *name;
    int code;
};
const Profile kProfiles[] = {{QT_TRANSLATE_NOOP("CEncodeMediaConfig", "baseline"), 51},
                             {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "main profile"), 41},
                             {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "high profile"), 40}};
constexpr int kProfileMaskBits = 7;

// The stored smart-encode byte and int of one stream to the list value.
int smartValue(int flag, int plus)
{
    if (flag == 0 && plus == 0)
        return 0;
    if (flag == 1 && plus == 0)
        return 1;
    return flag == 0 && plus == 1 ? 2 : 0;
}

int streamOffset(int stream)
{
    return stream ? kExtraFormat : kMainFormat;
}

} // namespace

CEncodeMediaConfig::CEncodeMediaConfig(QWidget *parent)
    : CConfigPageBase(parent), m_formatsCopy(kChannelFormatsBytes, '\0')
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeMediaConfig"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createWidgets();
    createLayout();
    connectSignals();
}

void CEncodeMediaConfig::createWidgets()
{
    const auto box = [this](const char *name) {
        auto *made = new QComboBox(this);
        made->setObjectName(QLatin1String(name));
        made->setFixedWidth(kBoxWidth);
        return made;
    };
    comboBoxCompressionMain = box("comboBoxCompressionMain");
    comboBoxCompressionExtra = box("comboBoxCompressionExtra");
    comboBoxResolutionMain = box("comboBoxResolutionMain");
    comboBoxResolutionExtra = box("comboBoxResolutionExtra");
    comboBoxQualityMain = box("comboBoxQualityMain");
    comboBoxQualityExtra = box("comboBoxQualityExtra");
    comboBoxFPSMain = box("comboBoxFPSMain");
    comboBoxFPSExtra = box("comboBoxFPSExtra");
    comboBoxStreamCtrlMain = box("comboBoxStreamCtrlMain");
    comboBoxStreamCtrlExtra = box("comboBoxStreamCtrlExtra");
    comboBoxBitRateMain = box("comboBoxBitRateMain");
    comboBoxBitRateExtra = box("comboBoxBitRateExtra");
    comboBoxIFrameInterMain = box("comboBoxIFrameInterMain");
    comboBoxIFrameInterExtra = box("comboBoxIFrameInterExtra");
    comboBoxStaticEncodeMain = box("comboBoxStaticEncodeMain");
    comboBoxSmartH264V2Main = box("comboBoxSmartH264V2Main");
    comboBoxSmartH264V2Extra = box("comboBoxSmartH264V2Extra");
    checkBoxVideoMain = namedChild<QCheckBox>("checkBoxVideoMain", QString());
    checkBoxAudioMain = namedChild<QCheckBox>("checkBoxAudioMain", QString());
    checkBoxVideoExtra = namedChild<QCheckBox>("checkBoxVideoExtra", QString());
    checkBoxAudioExtra = namedChild<QCheckBox>("checkBoxAudioExtra", QString());
    checkBoxSmartH264Enable = namedChild<QCheckBox>("checkBoxSmartH264Enable", QString());
    labelStaticEncode = namedChild<QLabel>("labelStaticEncode", tr("Static Encode Config"));
    labelSmartH264Enable = namedChild<QLabel>("labelSmartH264Enable", tr("Smart Encode"));
    labelRemote = namedChild<QLabel>("labelRemote", tr("Remote Preview"));
    btnSet = new QToolButton(this);
    btnSet->setObjectName(QStringLiteral("NormalControlButton")); // the skin's framed button
    btnSet->setText(tr("Set"));
    btnSet->setMinimumWidth(kBoxWidth / 2);
    checkBoxSmartH264Enable->hide();
    comboBoxCompressionExtra->hide();
    for (int stream : {Main, Extra}) {
        const StreamControls c = controls(stream);
        c.quality->addItems(EncodeTables::qualityNames());
        c.streamCtrl->addItems({tr("CBR"), tr("VBR")});
        fillNumbers(c.iFrame, kIFrameIntervals);
    }
}

void CEncodeMediaConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(12);
    grid->setContentsMargins(40, 20, 20, 10);
    grid->addWidget(namedChild<QLabel>("labelMainStream", tr("Main Stream")), 0, 1);
    grid->addWidget(namedChild<QLabel>("labelExtraStream", tr("Extra Stream")), 0, 2);
    const auto pair = [this](QCheckBox *video, QCheckBox *audio) {
        auto *row = new QHBoxLayout;
        row->addWidget(video);
        row->addWidget(audio);
        row->addStretch();
        return row;
    };
    const QList<std::tuple<QString, QWidget *, QWidget *>> rows = {
        {tr("Compression"), comboBoxCompressionMain, comboBoxCompressionExtra},
        {tr("Resolution"), comboBoxResolutionMain, comboBoxResolutionExtra},
        {tr("Quality"), comboBoxQualityMain, comboBoxQualityExtra},
        {tr("FPS"), comboBoxFPSMain, comboBoxFPSExtra},
        {tr("Stream Control"), comboBoxStreamCtrlMain, comboBoxStreamCtrlExtra},
        {tr("BitRate(Kb/s)"), comboBoxBitRateMain, comboBoxBitRateExtra},
        {tr("I Frame Interval"), comboBoxIFrameInterMain, comboBoxIFrameInterExtra}};
    int row = 1;
    for (const auto &[text, main, extra] : rows) {
        grid->addWidget(new QLabel(text, this), row, 0);
        grid->addWidget(main, row, 1);
        grid->addWidget(extra, row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(tr("Video/Audio"), this), row, 0);
    grid->addLayout(pair(checkBoxVideoMain, checkBoxAudioMain), row, 1);
    grid->addLayout(pair(checkBoxVideoExtra, checkBoxAudioExtra), row++, 2);
    grid->addWidget(labelStaticEncode, row, 0);
    grid->addWidget(comboBoxStaticEncodeMain, row++, 1);
    grid->addWidget(labelSmartH264Enable, row, 0);
    grid->addWidget(comboBoxSmartH264V2Main, row, 1);
    grid->addWidget(comboBoxSmartH264V2Extra, row, 2);
    grid->addWidget(checkBoxSmartH264Enable, row++, 3);
    grid->addWidget(labelRemote, row, 0);
    grid->addWidget(btnSet, row++, 1, Qt::AlignLeft);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 4);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
}

void CEncodeMediaConfig::connectSignals()
{
    const auto link = [this](QComboBox *list, void (CEncodeMediaConfig::*slot)(int)) {
        connect(list, &QComboBox::currentIndexChanged, this, slot);
    };
    link(comboBoxCompressionMain, &CEncodeMediaConfig::onChangeCurrentIndexCompressionMain);
    // The extra stream's compression follows the main list: its own list stays hidden.
    link(comboBoxCompressionMain, &CEncodeMediaConfig::onChangeCurrentIndexCompressionExtra);
    link(comboBoxResolutionMain, &CEncodeMediaConfig::onChangeCurrentIndexResolutionMain);
    link(comboBoxResolutionExtra, &CEncodeMediaConfig::onChangeCurrentIndexResolutionExtra);
    link(comboBoxQualityMain, &CEncodeMediaConfig::onChangeCurrentIndexQualityMain);
    link(comboBoxQualityExtra, &CEncodeMediaConfig::onChangeCurrentIndexQualityExtra);
    link(comboBoxFPSMain, &CEncodeMediaConfig::onChangeCurrentIndexFPSMain);
    link(comboBoxFPSExtra, &CEncodeMediaConfig::onChangeCurrentIndexFPSExtra);
    link(comboBoxStreamCtrlMain, &CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlMain);
    link(comboBoxStreamCtrlExtra, &CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlExtra);
    link(comboBoxSmartH264V2Main, &CEncodeMediaConfig::onChangeCurrentIndexSmartH264Main);
    link(comboBoxSmartH264V2Extra, &CEncodeMediaConfig::onChangeCurrentIndexSmartH264Extra);
    connect(checkBoxVideoExtra, &QCheckBox::stateChanged, this, &CEncodeMediaConfig::onExtraVideoCheckStateChanged);
    connect(checkBoxSmartH264Enable, &QCheckBox::stateChanged, this, &CEncodeMediaConfig::onChangedSmartH264Enable);
    connect(btnSet, &QToolButton::clicked, this, &CEncodeMediaConfig::on_btnSet_clicked);
}

CEncodeMediaConfig::StreamControls CEncodeMediaConfig::controls(int stream) const
{
    if (stream == Main)
        return {comboBoxCompressionMain, comboBoxResolutionMain, comboBoxQualityMain, comboBoxFPSMain,
                comboBoxStreamCtrlMain,  comboBoxBitRateMain,    comboBoxIFrameInterMain, comboBoxSmartH264V2Main,
                checkBoxVideoMain,       checkBoxAudioMain};
    return {comboBoxCompressionExtra, comboBoxResolutionExtra, comboBoxQualityExtra, comboBoxFPSExtra,
            comboBoxStreamCtrlExtra,  comboBoxBitRateExtra,    comboBoxIFrameInterExtra, comboBoxSmartH264V2Extra,
            checkBoxVideoExtra,       checkBoxAudioExtra};
}

void CEncodeMediaConfig::showEvent(QShowEvent *event)
{
    m_ready = false;
    CConfigPageBase::showEvent(event);
}

// ---------------------------------------------------------------------------
// The record

int CEncodeMediaConfig::formatsOffset() const
{
    return channelFormatsOffset(m_record, m_channel);
}

int CEncodeMediaConfig::streamField(int stream, int field) const
{
    const int formats = formatsOffset();
    return formats < 0 ? 0 : int32At(formats + streamOffset(stream) + field);
}

void CEncodeMediaConfig::setStreamField(int stream, int field, int value)
{
    const int formats = formatsOffset();
    if (formats >= 0)
        setInt32At(formats + streamOffset(stream) + field, value);
}

bool CEncodeMediaConfig::streamFlag(int stream, int field) const
{
    const int formats = formatsOffset();
    return formats >= 0 && flagAt(formats + streamOffset(stream) + field);
}

int CEncodeMediaConfig::pixels(int resolution) const
{
    return EncodeTables::pixels(resolution, ntscOfChannel());
}

bool CEncodeMediaConfig::isDigital() const
{
    return isDigitalChannel(m_record, m_channel);
}

// ---------------------------------------------------------------------------
// Fill

void CEncodeMediaConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update Encode Media Config";
    m_ready = false;
    m_controlsEnabled = ok != 0;
    setControlsEnabled(m_controlsEnabled);
    const bool preview = flagAt(kRemotePreviewSupported);
    labelRemote->setVisible(preview);
    btnSet->setVisible(preview);
    checkBoxVideoMain->setEnabled(false);
    m_h265xAbility = hasAbility(kH265xAbility);
    m_channel = channel;
    if (formatsOffset() >= 0) {
        const int local = int32At(kLocalChannelCount);
        m_digitalEntry = byteAt(ownDigitalFormatsOffset(channel) + kMainFormat + kVideoEnable) == 1 ? channel : 0;
        m_videoStandardOfChannel = local > 0 ? int32At(kVideoStandard)
                                             : int32At(kChannelStandardBlocks + channel * kChannelStandardBlockBytes
                                                       + kChannelStandard);
        m_digitalBlock = int(std::clamp<qint64>(qint64(channel) - local, -1, kMaxChannels));
        m_formatsCopy = QByteArray(m_record + formatsOffset(), kChannelFormatsBytes);
        // The rates of another channel or an earlier read would otherwise be
        // saved as this stream's bit rate; the device's answers refill them.
        comboBoxBitRateMain->clear();
        comboBoxBitRateExtra->clear();
        fillCompressions();
        fillResolutions();
        fillStream(Main);
        fillStream(Extra);
        fillProfiles();
        fillSmartEncode();
        m_ready = true;
    } else {
        // A binding outside the record's 64 channels has nothing to show.
        setControlsEnabled(false);
    }
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CEncodeMediaConfig::fillCompressions()
{
    comboBoxCompressionMain->clear();
    comboBoxCompressionExtra->clear();
    for (int code = 0; code < EncodeTables::kCompressionCodes; ++code) {
        const QString name = EncodeTables::compressionName(code, m_h265xAbility);
        if (int32At(kMainCompressionSupported + 4 * code) != 0)
            comboBoxCompressionMain->addItem(name, code);
        if (int32At(kExtraCompressionSupported + 4 * code) != 0)
            comboBoxCompressionExtra->addItem(name, code);
    }
    selectByValue(comboBoxCompressionMain, streamField(Main, kCompression));
    selectByValue(comboBoxCompressionExtra, streamField(Extra, kCompression));
}

void CEncodeMediaConfig::fillResolutions()
{
    comboBoxResolutionMain->clear();
    comboBoxResolutionExtra->clear();
    for (int code = 0; code < EncodeTables::kResolutionCodes; ++code) {
        if (int32At(kMainResolutionSupported + 4 * code) != 0)
            comboBoxResolutionMain->addItem(EncodeTables::resolutionName(code), code);
        if (int32At(kExtraResolutionSupported + 4 * code) != 0)
            comboBoxResolutionExtra->addItem(EncodeTables::resolutionName(code), code);
    }
    selectByValue(comboBoxResolutionMain, streamField(Main, kResolution));
    selectByValue(comboBoxResolutionExtra, streamField(Extra, kResolution));
}

void CEncodeMediaConfig::fillStream(int stream)
{
    const StreamControls c = controls(stream);
    selectPosition(c.quality, streamField(stream, kQuality) - 1);
    const int most = std::clamp(int32At(stream == Main ? kMainMaxFrameRate : kExtraMaxFrameRate), 0, kMostFrameRates);
    fillNumbers(c.fps, most);
    selectPosition(c.fps, std::min(streamField(stream, kFrameRate), most) - 1);
    selectPosition(c.streamCtrl, streamField(stream, kBitRateControl));
    applyStreamControl(stream);
    selectPosition(c.iFrame, streamField(stream, kIFrameInterval) - 1);
    c.video->setChecked(streamFlag(stream, kVideoEnable));
    c.audio->setChecked(streamFlag(stream, kAudioEnable));
    if (stream == Extra) {
        const int formats = formatsOffset();
        onExtraVideoCheckStateChanged(byteAt(formats + kExtraFormat + kVideoEnable));
    }
}

void CEncodeMediaConfig::fillProfiles()
{
    comboBoxStaticEncodeMain->clear();
    m_profileSupported = false;
    if (g_configDeviceContext.deviceType == kCameraType) {
        if (flagAt(kProfileListSupported)) {
            for (const Profile &profile : kProfiles)
                comboBoxStaticEncodeMain->addItem(tr(profile.name), profile.code);
            const int index = int32At(kChannelProfiles + m_channel * kChannelProfileBytes + kProfileIndex);
            selectPosition(comboBoxStaticEncodeMain, index - 1);
            m_profileSupported = true;
            m_profileFromMask = false;
        }
    } else {
        m_profileFromMask = true;
        const int mask = int32At(kProfileMask);
        if (mask > 0 && mask <= kProfileMaskBits) {
            for (int bit = 0; bit < 3; ++bit)
                if (mask & (1 << bit))
                    comboBoxStaticEncodeMain->addItem(tr(kProfiles[bit].name), 0);
            selectPosition(comboBoxStaticEncodeMain,
                           comboBoxStaticEncodeMain->count() == 1 ? 0 : int32At(kProfile));
            m_profileSupported = true;
        }
    }
    comboBoxStaticEncodeMain->setVisible(m_profileSupported);
    labelStaticEncode->setVisible(m_profileSupported);
}

void CEncodeMediaConfig::fillSmartEncode()
{
    checkBoxSmartH264Enable->setChecked(false);
    checkBoxSmartH264Enable->hide();
    const int compression = comboBoxCompressionMain->currentData().toInt();
    const bool perStream = flagAt(kPerStreamSmartEncode);
    const bool single = !perStream && flagAt(kSingleSmartEncode);
    labelSmartH264Enable->setVisible(perStream || single);
    comboBoxSmartH264V2Main->setVisible(perStream || single);
    comboBoxSmartH264V2Extra->setVisible(perStream);
    if (perStream) {
        const int entry = kSmartEncode + m_channel * kSmartEncodeBytes;
        buildSmartList(comboBoxSmartH264V2Main, compression, true);
        buildSmartList(comboBoxSmartH264V2Extra, compression, true);
        selectByValue(comboBoxSmartH264V2Main, smartValue(byteAt(entry + kMainSmart), int32At(entry + kMainSmartPlus)));
        selectByValue(comboBoxSmartH264V2Extra,
                      smartValue(byteAt(entry + kExtraSmart), int32At(entry + kExtraSmartPlus)));
    } else if (single) {
        buildSmartList(comboBoxSmartH264V2Main, compression, false);
        selectPosition(comboBoxSmartH264V2Main, byteAt(kSmartEncodeOn + m_channel));
    }
}

// The names of the smart variants depend on the compression and on the
// device's "H.265X" ability; the values stay 0 off, 1 and 2.
void CEncodeMediaConfig::buildSmartList(QComboBox *list, int compression, bool perStream)
{
    list->clear();
    list->addItem(tr("Close"), 0);
    const bool h265 = compression == EncodeTables::kH265;
    if (perStream && h265) {
        list->addItem(tr("H265+"), 1);
        list->addItem(m_h265xAbility ? tr("H265AI") : tr("H265++"), 2);
    } else if (perStream && m_h265xAbility) {
        list->addItem(tr("H265x"), 1);
    } else if (perStream) {
        list->addItem(tr("H264+"), 1);
        list->addItem(tr("H265x"), 2);
    } else if (h265) {
        list->addItem(tr("H265+"), 1);
    } else {
        list->addItem(m_h265xAbility ? tr("H265X") : tr("H264+"), 1);
    }
}

// The entry holding the value; when none does, the list keeps its first.
void CEncodeMediaConfig::selectByValue(QComboBox *list, int value)
{
    const int index = list->findData(value);
    if (index >= 0)
        list->setCurrentIndex(index);
}

// A position outside the list selects nothing.
void CEncodeMediaConfig::selectPosition(QComboBox *list, int position)
{
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

void CEncodeMediaConfig::fillNumbers(QComboBox *list, int count)
{
    list->clear();
    for (int n = 1; n <= count; ++n)
        list->addItem(QString::number(n));
}

// ---------------------------------------------------------------------------
// Edits

void CEncodeMediaConfig::enable(QWidget *control, bool enabled)
{
    control->setEnabled(m_controlsEnabled && enabled);
}

// CBR fixes the bit rate, VBR the quality: each shows the one it keeps.
void CEncodeMediaConfig::applyStreamControl(int stream)
{
    const StreamControls c = controls(stream);
    const bool cbr = c.streamCtrl->currentIndex() == 0;
    enable(c.bitRate, cbr);
    enable(c.quality, !cbr);
}

void CEncodeMediaConfig::query(int stream)
{
    std::memset(m_queryBlock, 0, sizeof m_queryBlock);
    emit getCodeStearmValue(m_record, m_channel, stream, m_queryBlock);
}

// A digital channel's own entry follows the entry the page edits.
void CEncodeMediaConfig::mirror(int stream)
{
    const int formats = formatsOffset();
    if (!isDigital() || formats < 0)
        return;
    const int offset = streamOffset(stream);
    std::memmove(m_record + ownDigitalFormatsOffset(m_channel) + offset, m_record + formats + offset,
                 sizeof(SDK_VIDEO_FORMAT));
}

void CEncodeMediaConfig::onChangeCurrentIndexCompressionMain(int index)
{
    if (index < 0 || !m_ready)
        return;
    const int code = comboBoxCompressionMain->itemData(index).toInt();
    setStreamField(Main, kCompression, code);
    setFlagAt(kMainIsH265, code == EncodeTables::kH265);
    setFlagAt(kExtraIsH265, code == EncodeTables::kH265);
    rebuildSmartLists(code);
    mirror(Main);
    query(Main);
}

// From the main list: the extra stream takes the code at the same position of its own list.
void CEncodeMediaConfig::onChangeCurrentIndexCompressionExtra(int index)
{
    if (index < 0 || !m_ready || index >= comboBoxCompressionExtra->count())
        return;
    comboBoxCompressionExtra->setCurrentIndex(index);
    const int code = comboBoxCompressionExtra->itemData(index).toInt();
    setStreamField(Extra, kCompression, code);
    setFlagAt(kMainIsH265, code == EncodeTables::kH265);
    setFlagAt(kExtraIsH265, code == EncodeTables::kH265);
    mirror(Extra);
    query(Extra);
}

void CEncodeMediaConfig::rebuildSmartLists(int compression)
{
    if (flagAt(kPerStreamSmartEncode)) {
        for (QComboBox *list : {comboBoxSmartH264V2Main, comboBoxSmartH264V2Extra}) {
            int value = list->currentData().toInt();
            buildSmartList(list, compression, true);
            if (value >= list->count())
                value = 0;
            selectByValue(list, value);
        }
    } else if (flagAt(kSingleSmartEncode)) {
        int position = comboBoxSmartH264V2Main->currentIndex();
        buildSmartList(comboBoxSmartH264V2Main, compression, false);
        if (position >= comboBoxSmartH264V2Main->count())
            position = 0;
        selectPosition(comboBoxSmartH264V2Main, position);
    }
}

void CEncodeMediaConfig::onChangeCurrentIndexResolutionMain(int index)
{
    if (index < 0 || !m_ready)
        return;
    m_budgetPending = false;
    setStreamField(Main, kResolution, comboBoxResolutionMain->itemData(index).toInt());
    query(Main);
    m_budgetPending = true;
}

// The budget's own re-selection marks its query with the flag word.
void CEncodeMediaConfig::onChangeCurrentIndexResolutionExtra(int index)
{
    if (index < 0 || !m_ready)
        return;
    m_budgetPending = false;
    setStreamField(Extra, kResolution, comboBoxResolutionExtra->itemData(index).toInt());
    std::memset(m_extraQueryBlock, 0, sizeof m_extraQueryBlock);
    if (m_reselectGuard) {
        m_extraQueryBlock[kQueryFlagWord] = 1;
        m_reselectGuard = false;
    }
    emit getCodeStearmValue(m_record, m_channel, Extra, m_extraQueryBlock);
    m_budgetPending = true;
}

void CEncodeMediaConfig::setQuality(int stream, int index)
{
    if (index < 0 || !m_ready)
        return;
    setStreamField(stream, kQuality, index + 1);
    mirror(stream);
    query(stream);
}

void CEncodeMediaConfig::onChangeCurrentIndexQualityMain(int index) { setQuality(Main, index); }
void CEncodeMediaConfig::onChangeCurrentIndexQualityExtra(int index) { setQuality(Extra, index); }

// The device scales the bit rate from the format before the change, which
// the copy still holds; a digital channel's copy is taken from the record now.
void CEncodeMediaConfig::setFrameRate(int stream, int index)
{
    if (index < 0 || !m_ready)
        return;
    const int formats = formatsOffset();
    const int offset = streamOffset(stream);
    if (isDigital() && formats >= 0)
        std::memcpy(m_formatsCopy.data() + offset, m_record + formats + offset, kStreamFormatBytes);
    setStreamField(stream, kFrameRate, index + 1);
    std::memset(m_queryBlock, 0, sizeof m_queryBlock);
    emit getCodeStreamValueByFrameChanged(m_record, m_channel, m_formatsCopy.data() + offset, stream, m_queryBlock);
}

void CEncodeMediaConfig::onChangeCurrentIndexFPSMain(int index) { setFrameRate(Main, index); }
void CEncodeMediaConfig::onChangeCurrentIndexFPSExtra(int index) { setFrameRate(Extra, index); }

void CEncodeMediaConfig::setStreamControl(int stream, int index)
{
    if (index < 0 || !m_ready)
        return;
    setStreamField(stream, kBitRateControl, index);
    applyStreamControl(stream);
    query(stream);
}

void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlMain(int index) { setStreamControl(Main, index); }
void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlExtra(int index) { setStreamControl(Extra, index); }

// A smart variant fixes the I-frame interval at 2 and the control at VBR.
void CEncodeMediaConfig::applySmartVariant(int stream, int position)
{
    const StreamControls c = controls(stream);
    if (position > 0) {
        for (QComboBox *list : {c.iFrame, c.streamCtrl, c.bitRate})
            list->setEnabled(false);
        c.iFrame->setCurrentIndex(kSmartIFrameInterval);
        c.streamCtrl->setCurrentIndex(kVbr);
        return;
    }
    enable(c.iFrame, true);
    enable(c.streamCtrl, true);
    enable(c.bitRate, c.streamCtrl->currentIndex() != kVbr);
}

void CEncodeMediaConfig::onChangeCurrentIndexSmartH264Main(int index)
{
    applySmartVariant(Main, index);
    if (!flagAt(kPerStreamSmartEncode))
        applySmartVariant(Extra, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexSmartH264Extra(int index)
{
    applySmartVariant(Extra, index);
}

void CEncodeMediaConfig::onChangedSmartH264Enable(int state)
{
    const QList<QComboBox *> locked = {comboBoxIFrameInterMain, comboBoxIFrameInterExtra, comboBoxStreamCtrlMain,
                                       comboBoxStreamCtrlExtra};
    for (QComboBox *list : locked)
        enable(list, state <= 0);
    if (state <= 0)
        return;
    comboBoxBitRateExtra->setEnabled(false);
    checkBoxAudioMain->setEnabled(false);
    comboBoxIFrameInterMain->setCurrentIndex(kSmartIFrameInterval);
    comboBoxIFrameInterExtra->setCurrentIndex(kSmartIFrameInterval);
    comboBoxStreamCtrlMain->setCurrentIndex(kVbr);
    comboBoxStreamCtrlExtra->setCurrentIndex(kVbr);
}

void CEncodeMediaConfig::onExtraVideoCheckStateChanged(int state)
{
    if (state <= 0)
        checkBoxAudioExtra->setChecked(false);
    enableExtraControls(state != 0);
    enable(checkBoxAudioExtra, state > 0);
}

void CEncodeMediaConfig::enableExtraControls(bool enabled)
{
    for (QWidget *control : {static_cast<QWidget *>(checkBoxAudioExtra), static_cast<QWidget *>(comboBoxFPSExtra),
                             static_cast<QWidget *>(comboBoxIFrameInterExtra),
                             static_cast<QWidget *>(comboBoxResolutionExtra),
                             static_cast<QWidget *>(comboBoxStreamCtrlExtra)})
        enable(control, enabled);
    const bool cbr = comboBoxStreamCtrlExtra->currentIndex() == 0;
    enable(comboBoxBitRateExtra, enabled && cbr);
    enable(comboBoxQualityExtra, enabled && !cbr);
}

// ---------------------------------------------------------------------------
// Save

void CEncodeMediaConfig::onSaveConfig()
{
    const int formats = formatsOffset();
    if (formats >= 0) {
        saveProfile();
        saveStream(Main);
        saveStream(Extra);
        m_formatsCopy = QByteArray(m_record + formats, kChannelFormatsBytes);
        saveSmartEncode();
    }
    CConfigPageBase::onSaveConfig();
}

void CEncodeMediaConfig::saveProfile()
{
    const int position = comboBoxStaticEncodeMain->currentIndex();
    if (!m_profileSupported || position < 0)
        return;
    const int entry = kChannelProfiles + m_channel * kChannelProfileBytes;
    setInt32At(entry + kProfileIndex, position + 1);
    setInt32At(entry + kProfileCode, comboBoxStaticEncodeMain->currentData().toInt());
    setInt32At(kProfile, position);
}

// A list without a selection keeps the device's value: an empty bit-rate
// list would otherwise send 0 kbit/s, an unselected interval 0.
void CEncodeMediaConfig::saveStream(int stream)
{
    const StreamControls c = controls(stream);
    if (c.streamCtrl->currentIndex() >= 0)
        setStreamField(stream, kBitRateControl, c.streamCtrl->currentIndex());
    if (c.bitRate->currentIndex() >= 0)
        setStreamField(stream, kBitRate, c.bitRate->currentText().toInt());
    if (c.iFrame->currentIndex() >= 0)
        setStreamField(stream, kIFrameInterval, c.iFrame->currentIndex() + 1);
    const int format = formatsOffset() + streamOffset(stream);
    setFlagAt(format + kVideoEnable, c.video->isChecked());
    setFlagAt(format + kAudioEnable, c.audio->isChecked());
    if (c.compression->currentIndex() >= 0)
        setStreamField(stream, kCompression, c.compression->currentData().toInt());
}

void CEncodeMediaConfig::saveSmartEncode()
{
    if (flagAt(kPerStreamSmartEncode)) {
        const int entry = kSmartEncode + m_channel * kSmartEncodeBytes;
        const auto store = [&](QComboBox *list, int flagOffset, int plusOffset) {
            const int value = list->currentData().toInt();
            setByteAt(entry + flagOffset, value == 1 ? 1 : 0);
            setInt32At(entry + plusOffset, value == 2 ? 1 : 0);
        };
        store(comboBoxSmartH264V2Main, kMainSmart, kMainSmartPlus);
        store(comboBoxSmartH264V2Extra, kExtraSmart, kExtraSmartPlus);
    } else if (flagAt(kSingleSmartEncode)) {
        setByteAt(kSmartEncodeOn + m_channel, comboBoxSmartH264V2Main->currentIndex() > 0 ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------
// Remote preview

// The device sees the preview format only when the page is saved.
void CEncodeMediaConfig::on_btnSet_clicked()
{
    if (!m_previewDialog) {
        m_previewDialog = new CMultiChannelConfig(this);
        excludeFromControlsEnabled(m_previewDialog);
    }
    std::memcpy(m_previewDialog->formatBuffer(), m_record + kRemotePreviewConfig, kPreviewBlockBytes);
    std::memcpy(m_previewDialog->abilityBuffer(), m_record + kRemotePreviewAbility, kPreviewBlockBytes);
    m_previewDialog->setEncodeParam(m_videoStandardOfChannel, flagAt(kAltBitRateTable1), flagAt(kAltBitRateTable2),
                                    m_h265xAbility);
    if (m_previewDialog->exec() == QDialog::Accepted)
        std::memcpy(m_record + kRemotePreviewConfig, m_previewDialog->formatBuffer(), kPreviewBlockBytes);
}
