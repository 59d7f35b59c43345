#include "COutputModeConfig.h"

#include "CChannelNameSet.h"
#include "CDeviceConfigTransport.h"
#include "COverplayOSDWidget.h"
#include "CRegionalCoverageWidget.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSlider>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace OverlayRecord;

namespace {

constexpr int kPreviewWidth = 650, kPreviewHeight = 500;
constexpr int kFormWidth = 928, kFormHeight = 584;
constexpr int kLabelHeight = 24;
constexpr int kRowHeight = 25;
constexpr int kTransparencyMin = 128, kTransparencyMax = 255;

// Record position (0-8192) to pixels of a preview side, truncated toward zero.
int toPixels(int side, qint32 position)
{
    return int(std::trunc(double(side) * double(position) / kScale));
}

// Pixels from the preview's edge back to the record's 0-8192 scale.
qint32 toPosition(int pixels, int side)
{
    return side > 0 ? qint32(qint64(pixels) * kScale / side) : 0;
}

int localBytes(const QString &text)
{
    return int(text.toLocal8Bit().size());
}

} // namespace

COutputModeConfig::COutputModeConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_COutputModeConfig"));
    setMouseTracking(true);
    createWidgets();
    createLayout();
    connectSignals();
}

void COutputModeConfig::createWidgets()
{
    const auto label = [this](const char *name, const QString &text) {
        auto *made = new QLabel(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto toolButton = [this](const char *name, const QString &text) {
        auto *made = new QToolButton(this);
        made->setObjectName(QLatin1String(name));
        made->setText(text);
        return made;
    };
    labelVideo = label("Video", tr("Video"));
    labelVideo->setFrameStyle(QFrame::Box | QFrame::Raised);
    labelVideo->setAlignment(Qt::AlignCenter);
    labelVideo->setFixedSize(kPreviewWidth, kPreviewHeight);
    labelName = label("label", tr("Channel Name"));
    labelName->setFixedWidth(100);
    lineEditChannelName = new QLineEdit(this);
    lineEditChannelName->setObjectName(QStringLiteral("lineEditChannelName"));
    lineEditChannelName->setMinimumSize(50, kRowHeight);
    lineEditChannelName->setMaximumSize(150, kRowHeight);
    lineEditChannelName->setContextMenuPolicy(Qt::NoContextMenu);
    // No character limit: a stored name may be longer than a typed one may
    // be, and the typed limit is in bytes (onChannelNameChanged).
    labelNameSetting = label("label_2", tr("Channel Name"));
    toolButtonChannelNameSetting = toolButton("NormalControlButton", tr("Setting"));
    toolButtonChannelNameSetting->setFixedSize(75, kRowHeight);
    checkBoxEnableChannel = namedChild<QCheckBox>("checkBoxEnableChannel", tr("Channel Display"));
    checkBoxEnableTime = namedChild<QCheckBox>("checkBoxEnableTime", tr("Time Display"));
    labelTransparency = label("label_4", tr("Transparency"));
    horizontalSliderTransparency = new QSlider(Qt::Horizontal, this);
    horizontalSliderTransparency->setObjectName(QStringLiteral("horizontalSliderTransparency"));
    horizontalSliderTransparency->setRange(kTransparencyMin, kTransparencyMax);
    horizontalSliderTransparency->setMaximumWidth(150);
    labelTransparencyValue = label("label_5", QStringLiteral("175"));
    checkBoxRecordStatus = namedChild<QCheckBox>("checkBoxRecordStatus", tr("Record Status"));
    checkBoxAlarmStatus = namedChild<QCheckBox>("checkBoxAlarmStatus", tr("Alarm Status"));
    checkBoxAntiShake = namedChild<QCheckBox>("checkBoxAntiShake", tr("Anti Shake"));
    labelResolution = label("label_3", tr("Resolution"));
    comboBoxResolution = new QComboBox(this);
    comboBoxResolution->setObjectName(QStringLiteral("comboBoxResolution"));
    comboBoxResolution->setMinimumWidth(140);
    checkBoxReginMaskOverLay = namedChild<QCheckBox>("checkBoxReginMaskOverLay", tr("Region Mask Overlay"));
    toolButtonAddReginMask = toolButton("NormalFunctionToolButton", QStringLiteral("+"));
    toolButtonAddReginMask->setFixedSize(kRowHeight, kRowHeight);
    // The skin's padding would leave no room for the "+" in 25 pixels.
    toolButtonAddReginMask->setStyleSheet(QStringLiteral("padding: 0px;"));
    for (QCheckBox *box : {checkBoxEnableChannel, checkBoxRecordStatus, checkBoxAlarmStatus, checkBoxAntiShake})
        box->setFixedHeight(kRowHeight);
}

// The preview on the left, the controls row by row on the right.
QWidget *COutputModeConfig::createForm()
{
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("CEncodeOverlayConfig"));
    form->setMinimumSize(kFormWidth, kFormHeight);
    auto *controls = new QGridLayout;
    controls->setVerticalSpacing(10);
    const auto row = [controls](int at, QWidget *first, QWidget *second = nullptr, QWidget *third = nullptr) {
        controls->addWidget(first, at, 0, 1, second ? 1 : 3);
        if (second)
            controls->addWidget(second, at, 1, 1, third ? 1 : 2);
        if (third)
            controls->addWidget(third, at, 2);
    };
    row(0, labelName, lineEditChannelName);
    row(1, labelNameSetting, toolButtonChannelNameSetting);
    row(2, checkBoxEnableChannel);
    row(3, checkBoxEnableTime);
    row(4, labelTransparency, horizontalSliderTransparency, labelTransparencyValue);
    row(5, checkBoxRecordStatus);
    row(6, checkBoxAlarmStatus);
    row(7, checkBoxAntiShake);
    row(8, labelResolution, comboBoxResolution);
    row(9, checkBoxReginMaskOverLay, toolButtonAddReginMask);
    controls->setRowStretch(10, 1);
    auto *layout = new QHBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labelVideo, 0, Qt::AlignTop);
    layout->addLayout(controls, 1);
    return form;
}

void COutputModeConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 20, 0);
    grid->setSpacing(10);
    grid->addWidget(createForm(), 0, 0, 4, 12);
    QHBoxLayout *buttons = createButtonRow(QStringLiteral("NormalControlButton"));
    grid->addLayout(buttons, 7, 0, 1, 12);
    grid->setRowStretch(6, 1);
}

void COutputModeConfig::connectSignals()
{
    connect(lineEditChannelName, &QLineEdit::textChanged, this, &COutputModeConfig::onChannelNameChanged);
    connect(checkBoxEnableChannel, &QCheckBox::stateChanged, this, &COutputModeConfig::onChannelStateChanegd);
    connect(checkBoxEnableTime, &QCheckBox::stateChanged, this, &COutputModeConfig::onTimeStateChanged);
    connect(checkBoxReginMaskOverLay, &QCheckBox::stateChanged, this, &COutputModeConfig::onReginMaskStateChanged);
    connect(toolButtonAddReginMask, &QToolButton::clicked, this, &COutputModeConfig::onAddReginMask);
    connect(horizontalSliderTransparency, &QSlider::valueChanged, this, &COutputModeConfig::onSliderValueChanged);
    connect(toolButtonChannelNameSetting, &QToolButton::clicked, this, &COutputModeConfig::onChannelNameSetting);
}

void COutputModeConfig::setChildrenEnabled(bool enabled)
{
    setControlsEnabled(enabled);
}

void COutputModeConfig::showEvent(QShowEvent *event)
{
    emit capture();
    CConfigPageBase::showEvent(event);
}

QRect COutputModeConfig::previewRect() const
{
    return QRect(labelVideo->mapTo(this, QPoint(0, 0)), labelVideo->size());
}

// The record has entries for channels 0-63 only: with the whole device
// bound (or a channel past them) no per-channel field is read or written.
bool COutputModeConfig::hasChannelEntry() const
{
    return m_channel >= 0 && m_channel < kMaxChannels;
}

int COutputModeConfig::channelBlock() const
{
    return OverlayRecord::channelBlock(m_channel);
}

int COutputModeConfig::areaOffset(LabelKind kind) const
{
    return channelBlock() + (kind == TitleKind ? kTitleArea : kTimeArea);
}

void COutputModeConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setChildrenEnabled(ok != 0);
    m_device = device;
    m_channel = channel;
    applyVisibility();
    fillChannel();
    fillDevice();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The first rule that holds decides which rows the record's channel has.
void COutputModeConfig::applyVisibility()
{
    const QList<QWidget *> nameRow{labelName, lineEditChannelName};
    const QList<QWidget *> regionRow{checkBoxReginMaskOverLay, toolButtonAddReginMask};
    const QList<QWidget *> deviceRows{labelTransparency, horizontalSliderTransparency, labelTransparencyValue,
                                      checkBoxRecordStatus, checkBoxAlarmStatus, checkBoxAntiShake};
    const QList<QWidget *> settingRow{labelNameSetting, toolButtonChannelNameSetting};
    const auto show = [](const QList<QWidget *> &widgets, bool shown) {
        for (QWidget *widget : widgets)
            widget->setVisible(shown);
    };
    const auto showTimeAndTitle = [&](bool shown) {
        show({checkBoxEnableChannel, checkBoxEnableTime}, shown);
    };
    show(settingRow, false);
    const qint64 analog = int32At(kAnalogChannels);
    const qint64 all = analog + int32At(kDigitalChannels);
    if (byteAt(kAllControls) != 0) {
        show(nameRow + regionRow + deviceRows, true);
        showTimeAndTitle(true);
    } else if (m_channel < 0) {
        show(deviceRows + settingRow, true);
        show(nameRow + regionRow, false);
        showTimeAndTitle(false);
    } else if (m_channel < analog) {
        show(nameRow + regionRow, true);
        showTimeAndTitle(true);
        show(deviceRows, false);
    } else if (m_channel < all) {
        show(nameRow, true);
        show(regionRow + deviceRows, false);
        showTimeAndTitle(false);
    }
    if (!hasChannelEntry()) {
        show(nameRow + regionRow, false);
        showTimeAndTitle(false);
    }
}

void COutputModeConfig::fillChannel()
{
    if (!lineEditChannelName->isHidden())
        showStoredName();
    for (LabelKind kind : {TitleKind, TimeKind}) {
        QCheckBox *box = kind == TitleKind ? checkBoxEnableChannel : checkBoxEnableTime;
        COverplayOSDWidget *label = kind == TitleKind ? m_titleLabel : m_timeLabel;
        if (!box->isHidden()) {
            box->setChecked(byteAt(areaOffset(kind) + kEnabled) != 0);
            placeOverlayLabel(kind);
        } else if (label) {
            label->hide();
        }
    }
    if (!toolButtonAddReginMask->isHidden()) {
        bool anyCover = false;
        for (int i = 0; i < kShownCovers; ++i)
            anyCover = anyCover || byteAt(channelBlock() + kCovers + i * kAreaBytes + kEnabled) != 0;
        checkBoxReginMaskOverLay->setChecked(anyCover);
        toolButtonAddReginMask->setEnabled(anyCover);
        showCovers();
    } else {
        hideCovers();
    }
}

// The name as the device holds it, whatever the typing check would say of
// it: the check is for what the operator types. Until the operator changes
// it, a save sends the stored bytes back untouched.
void COutputModeConfig::showStoredName()
{
    m_acceptedName = textAt(OverlayRecord::channelName(m_channel), kNameBytes);
    m_nameEdited = false;
    const QSignalBlocker quiet(lineEditChannelName);
    lineEditChannelName->setText(m_acceptedName);
}

void COutputModeConfig::fillDevice()
{
    const int transparency = int32At(kTransparency);
    horizontalSliderTransparency->setValue(transparency);
    labelTransparencyValue->setText(QStringLiteral("%1").arg(transparency));
    checkBoxRecordStatus->setChecked(byteAt(kRecordStatus) != 0);
    checkBoxAlarmStatus->setChecked(byteAt(kAlarmStatus) != 0);
    checkBoxAntiShake->setChecked(byteAt(kAntiShake) != 0);
    fillResolutions();
}

// The offered resolutions; the last one that begins the current one's text
// is current.
void COutputModeConfig::fillResolutions()
{
    const int count = std::clamp<qint32>(int32At(kResolutionCount), 0, kMaxResolutions);
    const bool shown = count > 0 && m_channel == -1;
    labelResolution->setVisible(shown);
    comboBoxResolution->setVisible(shown);
    if (!shown)
        return;
    comboBoxResolution->clear();
    const QString current = QStringLiteral("%1*%2").arg(int32At(kOutputWidth)).arg(int32At(kOutputHeight));
    for (int i = 0; i < count; ++i)
        comboBoxResolution->addItem(textAt(kResolutions + i * kResolutionBytes, kResolutionBytes));
    for (int i = 0; i < count; ++i)
        if (current.startsWith(comboBoxResolution->itemText(i)))
            comboBoxResolution->setCurrentIndex(i);
}

COverplayOSDWidget *COutputModeConfig::overlayLabel(LabelKind kind)
{
    COverplayOSDWidget *&label = kind == TitleKind ? m_titleLabel : m_timeLabel;
    if (!label)
        label = new COverplayOSDWidget(this, kind);
    return label;
}

void COutputModeConfig::sizeToText(COverplayOSDWidget *label, const QString &text)
{
    label->resize(label->textWidth(text) / 8 * 8 + 8, kLabelHeight);
}

// The label at its recorded place, kept inside the preview by the width the
// device gives the text (8 pixels a byte).
void COutputModeConfig::placeOverlayLabel(LabelKind kind)
{
    COverplayOSDWidget *label = overlayLabel(kind);
    const QString text = kind == TitleKind ? textAt(channelBlock() + kTitleText, kTitleTextBytes)
                                           : timeText(m_record + kGeneral);
    const QRect preview = previewRect();
    const int textPixels = 8 * localBytes(text);
    int x = toPixels(preview.width(), int32At(areaOffset(kind) + kLeft));
    int y = toPixels(preview.height(), int32At(areaOffset(kind) + kTop));
    x = std::max(x, 0);
    y = std::max(y, 0);
    x = std::min(x, preview.width() - textPixels);
    y = std::min(y, preview.height() - kLabelHeight);
    label->move(preview.x() + x, preview.y() + y);
    label->setPreviewArea(preview.x(), preview.y(), preview.width(), preview.height(), text);
    sizeToText(label, text);
    const QCheckBox *box = kind == TitleKind ? checkBoxEnableChannel : checkBoxEnableTime;
    label->setVisible(box->isChecked());
    label->raise();
}

void COutputModeConfig::saveOverlayLabelPosition(LabelKind kind)
{
    const QCheckBox *box = kind == TitleKind ? checkBoxEnableChannel : checkBoxEnableTime;
    const COverplayOSDWidget *label = kind == TitleKind ? m_titleLabel : m_timeLabel;
    if (!box->isChecked() || !label)
        return;
    const QRect preview = previewRect();
    const QPoint at = label->recordedPosition();
    const qint32 left = toPosition(at.x() - preview.x(), preview.width());
    const qint32 top = toPosition(at.y() - preview.y(), preview.height());
    if (left < 0)
        qCDebug(lcDevConfig) << "ChannelName-PosX:" << at.x() << left;
    if (top < 0)
        qCDebug(lcDevConfig) << "ChannelName-PosY:" << at.y() << top;
    setInt32At(areaOffset(kind) + kLeft, left);
    setInt32At(areaOffset(kind) + kTop, top);
}

QRect COutputModeConfig::coverRect(int area) const
{
    const QRect preview = previewRect();
    const int x1 = toPixels(preview.width(), int32At(area + kLeft));
    const int y1 = toPixels(preview.height(), int32At(area + kTop));
    const int x2 = toPixels(preview.width(), int32At(area + kRight));
    const int y2 = toPixels(preview.height(), int32At(area + kBottom));
    return QRect(preview.x() + x1, preview.y() + y1, x2 - x1, y2 - y1);
}

void COutputModeConfig::showCovers()
{
    if (!hasChannelEntry())
        return;
    for (int i = 0; i < kShownCovers; ++i) {
        if (!m_covers[i])
            m_covers[i] = new CRegionalCoverageWidget(previewRect(), this, true);
        const int area = channelBlock() + kCovers + i * kAreaBytes;
        if (byteAt(area + kEnabled) != 0) {
            m_covers[i]->setGeometry(coverRect(area));
            m_covers[i]->show();
            m_covers[i]->raise();
        } else {
            m_covers[i]->hide();
        }
    }
}

void COutputModeConfig::hideCovers()
{
    for (CRegionalCoverageWidget *cover : m_covers)
        if (cover)
            cover->hide();
}

// A cover closed with its close button is only hidden: it counts as off.
void COutputModeConfig::saveCovers()
{
    const QRect preview = previewRect();
    for (int i = 0; i < kShownCovers; ++i) {
        if (!m_covers[i])
            continue;
        const int area = channelBlock() + kCovers + i * kAreaBytes;
        if (m_covers[i]->isHidden()) {
            setByteAt(area + kEnabled, 0);
            continue;
        }
        const QRect g = m_covers[i]->geometry();
        setByteAt(area + kEnabled, 1);
        setInt32At(area + kLeft, toPosition(g.x() - preview.x(), preview.width()));
        setInt32At(area + kTop, toPosition(g.y() - preview.y(), preview.height()));
        setInt32At(area + kRight, toPosition(g.x() + g.width() - preview.x(), preview.width()));
        setInt32At(area + kBottom, toPosition(g.y() + g.height() - preview.y(), preview.height()));
    }
}

void COutputModeConfig::onSaveConfig()
{
    if (hasChannelEntry())
        saveChannel();
    saveDevice();
    CConfigPageBase::onSaveConfig();
}

void COutputModeConfig::saveChannel()
{
    if (!lineEditChannelName->isHidden()) {
        if (m_titleLabel) {
            int width = 0;
            const QByteArray raster = renderTitleBitmap(m_titleLabel->text(), &width);
            setInt32At(kTitleBitmapWidth, width);
            setInt32At(kTitleBitmapHeight, kTitleHeight);
            std::copy(raster.cbegin(), raster.cbegin() + std::min<qsizetype>(raster.size(), kTitleBitmapBytes),
                      m_record + kTitleBitmap);
        }
        if (m_nameEdited)
            setTextAt(OverlayRecord::channelName(m_channel), kNameBytes, lineEditChannelName->text(),
                      TextField::Tail::Kept);
    }
    if (!checkBoxEnableChannel->isHidden()) {
        setByteAt(areaOffset(TitleKind) + kEnabled, checkBoxEnableChannel->isChecked() ? 1 : 0);
        saveOverlayLabelPosition(TitleKind);
    }
    if (!checkBoxEnableTime->isHidden()) {
        setByteAt(areaOffset(TimeKind) + kEnabled, checkBoxEnableTime->isChecked() ? 1 : 0);
        saveOverlayLabelPosition(TimeKind);
    }
    if (!toolButtonAddReginMask->isHidden()) {
        saveCovers();
        if (!checkBoxReginMaskOverLay->isChecked())
            for (int i = 0; i < kShownCovers; ++i)
                setByteAt(channelBlock() + kCovers + i * kAreaBytes + kEnabled, 0);
    }
}

void COutputModeConfig::saveDevice()
{
    setInt32At(kTransparency, horizontalSliderTransparency->value());
    setByteAt(kRecordStatus, checkBoxRecordStatus->isChecked() ? 1 : 0);
    setByteAt(kAlarmStatus, checkBoxAlarmStatus->isChecked() ? 1 : 0);
    setByteAt(kAntiShake, checkBoxAntiShake->isChecked() ? 1 : 0);
    if (comboBoxResolution->isHidden())
        return;
    // "1280*720": the width before the star, the height after it; a text
    // without a star gives both its number.
    const QString text = comboBoxResolution->currentText();
    const int star = text.indexOf(QLatin1Char('*'));
    const QString width = star < 0 ? text : text.left(star);
    const QString height = star < 0 ? text : text.mid(star + 1);
    setInt32At(kOutputWidth, width.toInt());
    setInt32At(kOutputHeight, height.toInt());
}

void COutputModeConfig::onCancel()
{
    emit returnToMainPanel();
}

// A typed name the device refuses never reaches the record: the edit falls
// back to the last accepted one. A stored name already past the byte limit
// may still be shortened, one step at a time; it may not grow.
void COutputModeConfig::onChannelNameChanged(const QString &text)
{
    if (text == m_acceptedName)
        return;
    if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('"'))) {
        FancyMessageBox::showMessage(tr("Unsupport character"));
        lineEditChannelName->setText(m_acceptedName);
        return;
    }
    const int bytes = localBytes(text);
    if (bytes > kNameLimit && bytes >= localBytes(m_acceptedName)) {
        lineEditChannelName->setText(m_acceptedName);
        return;
    }
    m_acceptedName = text;
    m_nameEdited = true;
    if (m_titleLabel) {
        const QRect preview = previewRect();
        m_titleLabel->setPreviewArea(preview.x(), preview.y(), preview.width(), preview.height(), text);
        sizeToText(m_titleLabel, text);
    }
}

void COutputModeConfig::onChannelStateChanegd(int state)
{
    overlayLabel(TitleKind)->setVisible(state != 0);
}

void COutputModeConfig::onTimeStateChanged(int state)
{
    overlayLabel(TimeKind)->setVisible(state != 0);
}

void COutputModeConfig::onReginMaskStateChanged(int state)
{
    toolButtonAddReginMask->setEnabled(state != 0);
    if (state == 0)
        hideCovers();
}

void COutputModeConfig::onAddReginMask()
{
    for (int i = 0; i < kShownCovers; ++i) {
        if (!m_covers[i])
            m_covers[i] = new CRegionalCoverageWidget(previewRect(), this, true);
        if (m_covers[i]->isHidden()) {
            m_covers[i]->show();
            m_covers[i]->raise();
            return;
        }
    }
}

void COutputModeConfig::onSliderValueChanged(int value)
{
    labelTransparencyValue->setText(QStringLiteral("%1").arg(value));
}

// The device and channel the next reply carries set the page's binding;
// a device without analog channels has no covers to offer.
void COutputModeConfig::onDeviceChanged(long device, int)
{
    Tavrin_DeviceInfo info;
    if (device <= 0 || CDeviceConfigTransport::instance()->getDeviceInfo(device, &info) <= 0)
        return;
    const bool covers = info.AnalogChannels > 0;
    checkBoxReginMaskOverLay->setVisible(covers);
    toolButtonAddReginMask->setVisible(covers);
}

// The container sends every page's snapshot; only the shown page takes it.
void COutputModeConfig::onUpdateCapturePic(const QString &path)
{
    if (!isVisible())
        return;
    const QImage picture(path);
    if (picture.isNull())
        return;
    labelVideo->setPixmap(QPixmap::fromImage(
        picture.scaled(labelVideo->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void COutputModeConfig::onChannelNameSetting()
{
    const int channels = int(std::clamp<qint64>(qint64(int32At(kAnalogChannels)) + int32At(kDigitalChannels), 0,
                                                  kMaxChannels));
    CChannelNameSet dialog(nullptr);
    dialog.setChannelInfo(m_record + kChannelNames, channels);
    dialog.resize(550, channels / 2 * 35 + 100);
    if (dialog.exec() == QDialog::Accepted)
        dialog.getChannelNames(m_record + kChannelNames);
}

// Date and time as the device writes them over its video: numbers without
// leading zeros, in the device's order, separator and clock.
QString COutputModeConfig::timeText(const char *general)
{
    const auto field = [general](int offset) {
        qint32 value;
        std::memcpy(&value, general + offset, sizeof value);
        return value;
    };
    static const char *const separators[] = {".", "-", "/"};
    const int separatorCode = field(kDateSeparator);
    const QString separator =
        separatorCode >= 0 && separatorCode < 3 ? QString::fromLatin1(separators[separatorCode]) : QString();
    const QString year = QString::number(field(kYear)), month = QString::number(field(kMonth)),
                  day = QString::number(field(kDay));
    QString date;
    switch (field(kDateFormat)) {
    case 0: date = year + separator + month + separator + day; break;
    case 1: date = month + separator + day + separator + year; break;
    case 2: date = day + separator + month + separator + year; break;
    default: break;
    }
    const int hour = field(kHour);
    QString time;
    switch (field(kTimeFormat)) {
    case 0: time = QStringLiteral("%1:%2:%3").arg(hour).arg(field(kMinute)).arg(field(kSecond)); break;
    case 1:
        time = QStringLiteral("%1:%2:%3 %4")
                   .arg(hour > 12 ? hour - 12 : hour)
                   .arg(field(kMinute))
                   .arg(field(kSecond))
                   .arg(hour > 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
        break;
    default: break;
    }
    return date + QLatin1Char(' ') + time;
}
