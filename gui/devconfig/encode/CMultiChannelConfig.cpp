#include "CMultiChannelConfig.h"

#include "SkinColor.h"
#include "RecordField.h"
#include "SetwrightRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QShowEvent>
#include <QSpacerItem>
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace {

using namespace EncodeRecord;

constexpr int kWidth = 516;
constexpr int kHeight = 430;
constexpr int kBoxMinimumWidth = 100;
// Pixel counts compare as unsigned numbers, as the device compares them.
bool notAbove(int pixels, int bound)
{
    return quint32(pixels) <= quint32(bound);
}

} // namespace

CMultiChannelConfig::CMultiChannelConfig(QWidget *parent)
    : CBoxDialog(QString(), parent), m_format(kBlockBytes, '\0'), m_ability(kBlockBytes, '\0')
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setObjectName(QStringLiteral("CMultiChannelConfig"));
    setWindowTitle(tr("Remote Preview"));
    setWindowIcon(QIcon(getSkinPath() + QStringLiteral("/icons/bastrel.png")));
    resize(kWidth, kHeight);
    createWidgets();
    createLayout();
    connectSignals();
    btnOK->setObjectName(QStringLiteral("CommonToolButton"));
    btnCancel->setObjectName(QStringLiteral("CommonToolButton"));
}

void CMultiChannelConfig::createWidgets()
{
    const auto box = [this](const char *name) {
        auto *made = new QComboBox(this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumWidth(kBoxMinimumWidth);
        return made;
    };
    checkBoxEnable = new QCheckBox(this);
    checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    comboBoxCompression = box("comboBoxCompression");
    comboBoxResolution = box("comboBoxResolution");
    comboBoxFrameRate = box("comboBoxFrameRate");
    comboBoxQuality = box("comboBoxQuality");
    comboBoxBitRate = box("comboBoxBitRate");
    comboBoxBitRate->setEnabled(false);
    comboBoxQuality->addItems(EncodeTables::qualityNames());
    const auto button = [this](const char *name, const QString &text) {
        auto *made = new QToolButton(this);
        made->setObjectName(QLatin1String(name));
        made->setText(text);
        made->setMinimumSize(80, 25);
        return made;
    };
    btnOK = button("btnOK", tr("OK"));
    btnCancel = button("btnCancel", tr("Cancel"));
}

void CMultiChannelConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(40, 70, margins.right(), 20);
    const QList<QPair<QString, QWidget *>> rows = {{tr("Enable"), checkBoxEnable},
                                                   {tr("Compression"), comboBoxCompression},
                                                   {tr("Resolution"), comboBoxResolution},
                                                   {tr("Frame Rate(FPS)"), comboBoxFrameRate},
                                                   {tr("Quality"), comboBoxQuality},
                                                   {tr("Bit Rate(Kb/S)"), comboBoxBitRate}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(rows[row].first, this), row, 0);
        grid->addWidget(rows[row].second, row, 1, 1, 2);
    }
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 20, 0);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 7, 0, 1, 4);
}

void CMultiChannelConfig::connectSignals()
{
    connect(btnOK, &QToolButton::clicked, this, &CMultiChannelConfig::on_btnOK_clicked);
    connect(btnCancel, &QToolButton::clicked, this, &CMultiChannelConfig::on_btnCancel_clicked);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CMultiChannelConfig::onCheckEnabledChanged);
    connect(comboBoxCompression, &QComboBox::currentIndexChanged, this,
            &CMultiChannelConfig::onChangeCurrentIndexCompression);
    connect(comboBoxFrameRate, &QComboBox::currentIndexChanged, this,
            &CMultiChannelConfig::onChangeCurrentIndexFrameRate);
    connect(comboBoxQuality, &QComboBox::currentIndexChanged, this, &CMultiChannelConfig::onChangeCurrentIndexQuality);
    connect(comboBoxResolution, &QComboBox::currentIndexChanged, this,
            &CMultiChannelConfig::onChangeCurrentIndexResolution);
}

int CMultiChannelConfig::formatInt(int offset) const
{
    return RecordField::int32At(m_format, offset);
}

void CMultiChannelConfig::setFormatInt(int offset, int value)
{
    RecordField::setInt32At(m_format, offset, value);
}

int CMultiChannelConfig::abilityInt(int offset) const
{
    return RecordField::int32At(m_ability, offset);
}

void CMultiChannelConfig::setEncodeParam(int videoStandard, bool altTable1, bool altTable2, bool h265xName)
{
    m_videoStandard = videoStandard;
    m_altTable1 = altTable1;
    m_altTable2 = altTable2;
    m_h265xName = h265xName;
}

void CMultiChannelConfig::showEvent(QShowEvent *event)
{
    loadFormat();
    CBoxDialog::showEvent(event);
}

void CMultiChannelConfig::loadFormat()
{
    m_filled = false;
    checkBoxEnable->setChecked(RecordField::byteAt(m_format, kPreviewEnable) != 0);
    // The editors follow the box from the first opening on, not only after
    // a change of its state.
    onCheckEnabledChanged(checkBoxEnable->checkState());
    fillCompressions();
    int limit = EncodeTables::maxFrameRate(ntsc());
    int bound = formatInt(kPreviewResolution);
    fitEncodePower(bound, limit, abilityInt(kPreviewEncodePower), ntsc());
    fillResolutions(bound);
    const int quality = formatInt(kPreviewQuality);
    comboBoxQuality->setCurrentIndex(quality >= 1 && quality <= comboBoxQuality->count() ? quality - 1 : -1);
    fillFrameRates(limit);
    m_filled = true;
    onUpdateBitRate();
}

void CMultiChannelConfig::fillCompressions()
{
    comboBoxCompression->clear();
    const int mask = abilityInt(kPreviewCompressionMask);
    const int stored = formatInt(kPreviewCompression);
    for (int code = 0; code < EncodeTables::kCompressionCodes; ++code)
        if (mask & (1 << code))
            comboBoxCompression->addItem(EncodeTables::compressionName(code, m_h265xName), code);
    m_h265 = stored == EncodeTables::kH265;
    const int index = comboBoxCompression->findData(stored);
    if (index >= 0)
        comboBoxCompression->setCurrentIndex(index);
}

void CMultiChannelConfig::fillResolutions(int bound)
{
    comboBoxResolution->clear();
    m_shownResolutions.clear();
    const quint32 mask = quint32(abilityInt(kPreviewResolutionMask));
    const int stored = formatInt(kPreviewResolution);
    const int boundPixels = EncodeTables::pixels(bound, ntsc());
    for (int code = 0; code < EncodeTables::kResolutionCodes; ++code) {
        if (!notAbove(EncodeTables::pixels(code, ntsc()), boundPixels) || !(mask & (1u << code)))
            continue;
        comboBoxResolution->addItem(EncodeTables::resolutionName(code));
        m_shownResolutions << code;
        if (code == stored)
            comboBoxResolution->setCurrentIndex(comboBoxResolution->count() - 1);
    }
}

void CMultiChannelConfig::fillFrameRates(int limit)
{
    comboBoxFrameRate->clear();
    for (int rate = 1; rate <= limit; ++rate)
        comboBoxFrameRate->addItem(QStringLiteral("%1").arg(rate));
    const int stored = formatInt(kPreviewFrameRate);
    comboBoxFrameRate->setCurrentIndex(std::max(-1, stored < limit ? stored - 1 : limit - 1));
}

// A power below the stored resolution's own pixel count leaves bound and
// limit as they are: there is no smaller answer that would be right, and a
// bound of -1 would leave the boxes empty.
void CMultiChannelConfig::fitEncodePower(int &resolution, int &frameRate, int power, bool ntsc) const
{
    const int pixels = EncodeTables::pixels(resolution, ntsc);
    if (power <= 0 || pixels <= 0 || pixels > power)
        return;
    frameRate = std::min(power / pixels, EncodeTables::maxFrameRate(ntsc));
    int best = pixels;
    for (int code = 0; code < EncodeTables::kResolutionCodes; ++code) {
        const int candidate = EncodeTables::pixels(code, ntsc);
        if (candidate <= power && candidate > best) {
            resolution = code;
            best = candidate;
        }
    }
}

EncodeTables::BitRateTable CMultiChannelConfig::bitRateTable() const
{
    if (m_altTable1)
        return EncodeTables::BitRateTable::B;
    if (m_altTable2)
        return EncodeTables::BitRateTable::C;
    return m_h265 ? EncodeTables::BitRateTable::H265 : EncodeTables::BitRateTable::A;
}

// The table gives the rate at full frame rate; fewer frames cost less, but
// every I-frame interval keeps its key frame: (I f + 9) v / (I Fmax + 9).
void CMultiChannelConfig::onUpdateBitRate()
{
    const qint64 fullRate = EncodeTables::maxFrameRate(ntsc());
    const qint64 value =
        EncodeTables::bitRate(bitRateTable(), formatInt(kPreviewResolution), formatInt(kPreviewQuality));
    const qint64 interval = formatInt(kPreviewIFrameInterval);
    const qint64 frameRate = formatInt(kPreviewFrameRate);
    const qint64 divisor = interval * fullRate + 9;
    const qint64 rate = divisor == 0 ? value : (interval * frameRate + 9) * value / divisor;
    const int bitRate = int(std::clamp<qint64>(rate, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    setFormatInt(kPreviewBitRate, bitRate);
    comboBoxBitRate->clear();
    comboBoxBitRate->addItem(QStringLiteral("%1").arg(bitRate));
    comboBoxBitRate->setCurrentIndex(0);
}

void CMultiChannelConfig::onChangeCurrentIndexCompression(int index)
{
    if (!m_filled || index < 0)
        return;
    const int code = comboBoxCompression->itemData(index).toInt();
    m_h265 = code == EncodeTables::kH265;
    setFormatInt(kPreviewCompression, code);
    onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexFrameRate(int index)
{
    if (!m_filled || index < 0)
        return;
    setFormatInt(kPreviewFrameRate, index + 1);
    onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexQuality(int index)
{
    if (!m_filled || index < 0)
        return;
    setFormatInt(kPreviewQuality, index + 1);
    onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexResolution(int index)
{
    if (!m_filled || index < 0 || index >= m_shownResolutions.size())
        return;
    setFormatInt(kPreviewResolution, m_shownResolutions.at(index));
    onUpdateBitRate();
}

// Every control of the form follows Enable, its labels included, except the
// box itself, the bit rate (never edited) and the ways out: OK stays usable
// too, so that the operator can switch the preview stream off.
void CMultiChannelConfig::onCheckEnabledChanged(int state)
{
    const bool enabled = state == Qt::Checked;
    const QList<QWidget *> unaffected = {checkBoxEnable, comboBoxBitRate, btnOK, btnCancel};
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!unaffected.contains(child))
            child->setEnabled(enabled);
}

void CMultiChannelConfig::on_btnOK_clicked()
{
    RecordField::setByteAt(m_format, kPreviewEnable, checkBoxEnable->isChecked() ? 1 : 0);
    accept();
}

void CMultiChannelConfig::on_btnCancel_clicked()
{
    reject();
}
