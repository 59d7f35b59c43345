#include "CCameraParamConfig.h"

#include "ConfigDeviceContext.h"
#include "DeviceValueItem.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "SerialLineCombos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {

// CAMERA_PARAM_INFO. Header bytes: what the device offers.
constexpr int kOffersClearFog = 2;
constexpr int kOffersFisheye = 4;
constexpr int kOffersSmartAlert = 5;
constexpr int kOffersSoftLight = 6;
// Channel entries A (264 bytes) and B (84 bytes), one per channel.
constexpr int kEntriesA = 8, kEntryASize = 264;
constexpr int kEntriesB = 16904, kEntryBSize = 84;
namespace fieldA {
constexpr int WideDynamicUpper = 0, WideDynamic = 4, VideoProfile = 8, ParamMode = 32, NoRedFace = 40,
              SoftLight = 48;
}
namespace fieldB {
constexpr int Scene = 0, DayNight = 4, AeReference = 8, AutoIris = 12, Backlight = 16, ExposureMode = 20,
              ExposureLower = 24, ExposureUpper = 28, AgcUpper = 32, Agc = 36, Flip = 40, Mirror = 44,
              AntiFlicker = 48, SlowShutter = 52, IrCut = 56, DncThreshold = 60, AeSensitivity = 64, DayNt = 68,
              NightNt = 72, IrSwap = 76;
}
constexpr int kShutterCount = 22280;
constexpr int kShutterTimes = 22284;
constexpr int kOffersNoRedFace = 22426;
constexpr int kClearFogEntries = 22456, kClearFogSize = 12, kClearFogLevel = 4;
constexpr int kFisheyeMount = 23224;
constexpr int kFisheyeScene = 23228;
constexpr int kSmartAlertBlocks = 23288, kSmartAlertSize = 1056;

// Ability bytes of the device: the corridor modes, plate detection and
// saving the soft-light level.
constexpr int kAbilityParamMode = 172;
constexpr int kAbilityPlateDetect = 176;
constexpr int kAbilitySoftLight = 190;

constexpr int kSmartAlertMode = 3;
constexpr int kLastDncMode = 2; // 0..2 use the day/night threshold; the others the soft light
constexpr int kMinExposureUs = 100;
constexpr int kMaxExposureUs = 80000;
constexpr int kMicrosecondsPerSecond = 1000000;

struct ValuedItem
{
    const char *text;
    int value;
};

const ValuedItem kDayNightModes[] = {
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "StarlightInfrared"), 0},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "WiteFullColor"), 1},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "BlackWhite"), 2},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "Smart alert"), 3},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "IntelligentVariableLight"), 4},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "IntelligentInfrared"), 5},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "Plate Detect"), 6}};

const ValuedItem kCeilingScenes[] = {{"ORIG", 0}, {"R", 1}, {"P360_SEPE", 6}, {"RRRR_R", 10}};
const ValuedItem kWallScenes[] = {{"ORIG", 3}};
constexpr int kCeilingMount = 0;
constexpr int kWallMount = 2;

const char *const kTimePattern = "100|([0-9]{0,2}[.][0-9]{1,3})";
// The letter d is the device maker's pattern: typed levels stay
// intermediate input, which the page reads as typed.
const char *const kLevelPattern = "100|([0-9]{0,2}[d])";

QStringList offOn()
{
    return {CCameraParamConfig::tr("OFF"), CCameraParamConfig::tr("ON")};
}

int clampedShutterCount(int stored)
{
    return std::clamp(stored, 0, CCameraParamConfig::kMaxShutterTimes);
}

} // namespace

CCameraParamConfig::CCameraParamConfig(QWidget *parent) : CConfigPageBase(parent)
{
    // Named before the form, so the form's own default name is not applied.
    setObjectName(QStringLiteral("DeviceConfigWidget_CCameraParamConfig"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    resize(730, 659);
    createWidgets();
    createLayout();
    connectSignals();
}

QComboBox *CCameraParamConfig::combo(const char *name, const QStringList &items)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(80);
    box->setMaximumWidth(150);
    box->addItems(items);
    return box;
}

QSlider *CCameraParamConfig::slider(const char *name, int minimum, int maximum, int value)
{
    auto *made = new QSlider(Qt::Horizontal, this);
    made->setObjectName(QLatin1String(name));
    made->setRange(minimum, maximum);
    made->setPageStep(1);
    made->setValue(value);
    made->setMaximumWidth(150);
    return made;
}

QLabel *CCameraParamConfig::label(const char *name, const QString &text)
{
    return namedChild<QLabel>(name, text);
}

void CCameraParamConfig::createWidgets()
{
    comboBoxExposureMode = combo("comboBoxExposureMode", {tr("Auto")});
    comboBoxExposureMode->setFixedWidth(150);
    const auto limitEdit = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setFixedWidth(80);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(kTimePattern)), edit));
        return edit;
    };
    lineEditExposureModeTimeLower = limitEdit("lineEditExposureModeTimeLower");
    lineEditExposureModeTimeUpper = limitEdit("lineEditExposureModeTimeUpper");
    QStringList dayNight;
    for (int i = 0; i < 6; ++i)
        dayNight << tr(kDayNightModes[i].text);
    comboBoxDayNightMode = combo("comboBoxDayNightMode", dayNight);
    SoftPhotoAdjustSlider = slider("SoftPhotoAdjustSlider", 0, 5, 3);
    horizontalSliderDNCThreshold = slider("horizontalSliderDNCThreshold", 10, 50, 20);
    horizontalSliderAESensitivity = slider("horizontalSliderAESensitivity", 1, 10, 5);
    comboBoxSceneMode = combo("comboBoxSceneMode", {tr("Auto"), tr("Indoor"), tr("Outdoor")});
    comboBoxVideoProfile = combo("comboBoxVideoProfile", {tr("Style1"), tr("Style2"), tr("Style3")});
    comboBoxSlowShutter = combo("comboBoxSlowShutter", {tr("None"), tr("Low"), tr("Middle"), tr("Strong")});
    const QStringList levels = {"0", "1", "2", "3", "4", "5"};
    comboBoxDayNTLevel = combo("comboBoxDayNTLevel", levels);
    comboBoxNightNTLevel = combo("comboBoxNightNTLevel", levels);
    const auto levelEdit = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(80);
        edit->setMaximumWidth(150);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(kLevelPattern)), edit));
        return edit;
    };
    comboBoxAGC = combo("comboBoxAGC", offOn());
    lineEditAGCUpper = levelEdit("lineEditAGCUpper");
    comboBoxWideDynamic = combo("comboBoxWideDynamic", offOn());
    lineEditWideDynamicUpper = levelEdit("lineEditWideDynamicUpper");
    lineEditAEReference = levelEdit("lineEditAEReference");
    comboBoxParamMode =
        combo("comboBoxParamMode", {tr("NormalMode"), tr("CorridorMode1"), tr("Reflection"), tr("CorridorMode2")});
    comboBoxIRCUT = combo("comboBoxIRCUT", {tr("SyncSwitch"), tr("AutoSwitch")});
    comboBoxClearFog = combo("comboBoxClearFog", offOn());
    comboBoxClearFog->setCurrentIndex(-1);
    lineEditClearFogLevel = levelEdit("lineEditClearFogLevel");
    comboBoxFisheyeSecene = combo("comboBoxFisheyeSecene", {"ORIG", "R", "P360_SEPE", "RRRR_R"});
    comboBoxFisheyeApp = combo("comboBoxFisheyeApp", {tr("Ceil"), tr("Tabl"), tr("Wall")});
    // The mount is the device's, shown and never written.
    comboBoxFisheyeApp->setEnabled(false);
    excludeFromControlsEnabled(comboBoxFisheyeApp);
    // As narrow as "OFF" and "ON" allow at the skin's font.
    const auto small = [this](const char *name) {
        QComboBox *box = combo(name, offOn());
        box->setMinimumWidth(0);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return box;
    };
    comboBoxBlacklight = small("comboBoxBlacklight");
    comboBoxMirror = small("comboBoxMirror");
    comboBoxAntiFlashing = small("comboBoxAntiFlashing");
    comboBoxAutoIris = small("comboBoxAutoIris");
    comboBoxFlip = small("comboBoxFlip");
    comboBoxIRSwap = small("comboBoxIRSwap");
    comboBoxNoRedFaceExposure = small("comboBoxNoRedFaceExposure");
    SoftPhotoControlCombo = combo("SoftPhotoControlCombo", {tr("IntelligentControl"), tr("StarIR"),
                                                            tr("OpenWarmLight"), tr("CloseWarmLight")});
}

void CCameraParamConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(15);
    const auto pair = [&](int row, int column, QWidget *caption, QWidget *control) {
        grid->addWidget(caption, row, column);
        grid->addWidget(control, row, column + 1);
    };
    const auto strip = [&](int row, int column, const QList<QWidget *> &widgets) {
        auto *line = new QHBoxLayout;
        for (QWidget *widget : widgets)
            line->addWidget(widget);
        line->addStretch(1);
        grid->addLayout(line, row, column, 1, 5 - column);
    };
    pair(0, 0, label("label", tr("Exposure Mode")), comboBoxExposureMode);
    label_5 = label("label_5", tr("Time"));
    label_3 = label("label_3", tr("--"));
    label_4 = label("label_4", tr("ms"));
    strip(0, 2, {label_5, lineEditExposureModeTimeLower, label_3, lineEditExposureModeTimeUpper, label_4});
    pair(1, 0, label("label_2", tr("Day/Night Mode")), comboBoxDayNightMode);
    SoftPhotoAdjustLabel = label("SoftPhotoAdjustLabel", tr("Dayandnightadjustment"));
    SoftPhotoAdjustSliderValue = label("SoftPhotoAdjustSliderValue", QString::number(SoftPhotoAdjustSlider->value()));
    label_11 = label("label_11", tr("DNC Threshold"));
    label_13 = label("label_13", QString::number(horizontalSliderDNCThreshold->value()));
    strip(1, 2, {SoftPhotoAdjustLabel, SoftPhotoAdjustSlider, SoftPhotoAdjustSliderValue, label_11,
                 horizontalSliderDNCThreshold, label_13});
    pair(2, 0, label("label_6", tr("Scene Mode")), comboBoxSceneMode);
    pair(3, 0, label("label_17", tr("Video Profile")), comboBoxVideoProfile);
    pair(3, 2, label("label_27", tr("Slow shutter")), comboBoxSlowShutter);
    pair(4, 0, label("label_21", tr("Day NT Level")), comboBoxDayNTLevel);
    pair(4, 2, label("label_22", tr("Night NT Level")), comboBoxNightNTLevel);
    pair(5, 0, label("label_15", tr("AGC")), comboBoxAGC);
    pair(5, 2, label("label_16", tr("Upper")), lineEditAGCUpper);
    pair(6, 0, label("label_18", tr("Wide Dynamic")), comboBoxWideDynamic);
    pair(6, 2, label("label_19", tr("Upper")), lineEditWideDynamicUpper);
    pair(7, 0, label("label_9", tr("AE Reference")), lineEditAEReference);
    grid->addWidget(label("label_10", tr("(Default 50)")), 7, 2);
    label_14 = label("label_14", QString::number(horizontalSliderAESensitivity->value()));
    pair(8, 0, label("label_12", tr("AE Sensitivity")), horizontalSliderAESensitivity);
    grid->addWidget(label_14, 8, 2);
    labelMode = label("labelMode", tr("Mode"));
    pair(9, 0, labelMode, comboBoxParamMode);
    pair(10, 0, label("label_20", tr("IR_CUT")), comboBoxIRCUT);
    labelClearFog = label("labelClearFog", tr("Clear Fog"));
    labelClearFogLevel = label("labelClearFogLevel", tr("Level"));
    pair(11, 0, labelClearFog, comboBoxClearFog);
    pair(11, 2, labelClearFogLevel, lineEditClearFogLevel);
    labelFisheyeSecene = label("labelFisheyeSecene", tr("Fisheye Secene"));
    labelFisheyeApp = label("labelFisheyeApp", tr("Fisheye App"));
    pair(12, 0, labelFisheyeSecene, comboBoxFisheyeSecene);
    pair(12, 2, labelFisheyeApp, comboBoxFisheyeApp);
    const auto caption = [this](const char *name, const QString &text) {
        QLabel *made = label(name, text);
        made->setMinimumWidth(110);
        return made;
    };
    strip(13, 0, {caption("label_7", tr("Backlight")), comboBoxBlacklight, caption("label_23", tr("Mirror")),
                  comboBoxMirror, caption("label_25", tr("Anti flashing")), comboBoxAntiFlashing});
    labelNoRedFaceExposure = caption("labelNoRedFaceExposure", tr("NoRedFaceExposure"));
    strip(14, 0, {caption("label_8", tr("Auto Iris")), comboBoxAutoIris, caption("label_24", tr("Flip")),
                  comboBoxFlip, caption("label_26", tr("IR Swap")), comboBoxIRSwap, labelNoRedFaceExposure,
                  comboBoxNoRedFaceExposure});
    SoftPhotoControlLabel = label("SoftPhotoControlLabel", tr("SoftPhotoControl"));
    pair(15, 0, SoftPhotoControlLabel, SoftPhotoControlCombo);
    setRowHidden({SoftPhotoControlLabel, SoftPhotoControlCombo}, true);
    grid->setRowStretch(16, 1);
    grid->setColumnStretch(4, 1);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 17, 0, 1, 5);
}

void CCameraParamConfig::connectSignals()
{
    // OK goes back only when the save was sent: a refused exposure limit
    // keeps the page and the operator's edits.
    disconnect(toolButtonOK, nullptr, this, nullptr);
    connect(toolButtonOK, &QToolButton::clicked, this, &CCameraParamConfig::onOK);
    connect(horizontalSliderDNCThreshold, &QSlider::valueChanged, this, &CCameraParamConfig::onSliderValueChangedDNCT);
    connect(horizontalSliderAESensitivity, &QSlider::valueChanged, this, &CCameraParamConfig::onSliderValueChangedAE);
    connect(SoftPhotoAdjustSlider, &QSlider::valueChanged, this, &CCameraParamConfig::onSliderValueChangedSP);
    connect(comboBoxExposureMode, &QComboBox::currentIndexChanged, this,
            &CCameraParamConfig::onCurrentIndexChangedScene);
    connect(comboBoxAGC, &QComboBox::currentIndexChanged, this, &CCameraParamConfig::onCurrentIndexAGC);
    connect(comboBoxWideDynamic, &QComboBox::currentIndexChanged, this,
            &CCameraParamConfig::onCurrentIndexWideDynamic);
    connect(comboBoxClearFog, &QComboBox::currentIndexChanged, this,
            &CCameraParamConfig::onCurrentIndexClearFogChanged);
    connect(comboBoxDayNightMode, &QComboBox::currentIndexChanged, this,
            &CCameraParamConfig::onCurrentIndexDayNightModeChanged);
    connect(lineEditExposureModeTimeLower, &QLineEdit::textChanged, this,
            &CCameraParamConfig::onLeExposureModeTimeChanged);
    connect(lineEditExposureModeTimeUpper, &QLineEdit::textChanged, this,
            &CCameraParamConfig::onLeExposureModeTimeChanged);
}

int CCameraParamConfig::entryA() const
{
    const int channel = g_configDeviceContext.channel;
    return channel >= 0 && channel < kChannelEntries ? kEntriesA + kEntryASize * channel : -1;
}

int CCameraParamConfig::entryB() const
{
    const int channel = g_configDeviceContext.channel;
    return channel >= 0 && channel < kChannelEntries ? kEntriesB + kEntryBSize * channel : -1;
}

void CCameraParamConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update CameraParam Config";
    m_filling = true;
    setControlsEnabled(ok != 0);
    showShutterTimes();
    const int a = entryA();
    const int b = entryB();
    if (a >= 0 && b >= 0)
        showChannel(a, b);
    setRowHidden({SoftPhotoControlLabel, SoftPhotoControlCombo}, true);
    showClearFog();
    showFisheye();
    enableUpperFields(ok != 0);
    if (ok == 0)
        DeviceValueItem::removeAll(this); // the zeros of a failed read are no device value
    m_filling = false;
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The manual shutter times, sorted in place largest first (the record goes
// back sorted), each listed as its fraction of a second. A time of 0 is
// listed without a fraction.
void CCameraParamConfig::showShutterTimes()
{
    comboBoxExposureMode->clear();
    comboBoxExposureMode->addItem(tr("Auto"));
    const int count = clampedShutterCount(int32At(kShutterCount));
    const auto timeAt = [this](int i) { return quint32(int32At(kShutterTimes + 4 * i)); };
    for (int j = 0; j < count; ++j)
        for (int k = j + 1; k < count; ++k)
            if (timeAt(k) > timeAt(j)) {
                const quint32 larger = timeAt(k);
                setInt32At(kShutterTimes + 4 * k, qint32(timeAt(j)));
                setInt32At(kShutterTimes + 4 * j, qint32(larger));
            }
    for (int i = 0; i < count; ++i) {
        const quint32 time = timeAt(i);
        comboBoxExposureMode->addItem(time == 0 ? tr("HandOper")
                                                : tr("HandOper") + "1/" + QString::number(kMicrosecondsPerSecond / time));
    }
}

void CCameraParamConfig::showChannel(int a, int b)
{
    showIndex(comboBoxExposureMode, int32At(b + fieldB::ExposureMode));
    onCurrentIndexChangedScene(comboBoxExposureMode->currentIndex());
    showIndex(comboBoxSceneMode, int32At(b + fieldB::Scene));
    showExposureLimits(b);
    showIndex(comboBoxBlacklight, int32At(b + fieldB::Backlight));
    showIndex(comboBoxAutoIris, int32At(b + fieldB::AutoIris));
    showDayNightModes(b);
    if (byteAt(kOffersSoftLight) != 0)
        SoftPhotoAdjustSlider->setValue(int32At(a + fieldA::SoftLight));
    showIndex(comboBoxAGC, int32At(b + fieldB::Agc));
    lineEditAGCUpper->setText(QString::number(quint32(int32At(b + fieldB::AgcUpper))));
    lineEditAEReference->setText(QString::number(quint32(int32At(b + fieldB::AeReference))));
    showIndex(comboBoxWideDynamic, int32At(a + fieldA::WideDynamic));
    lineEditWideDynamicUpper->setText(QString::number(quint32(int32At(a + fieldA::WideDynamicUpper))));
    showOptionalRows(a);
    const quint32 slowShutter = quint32(int32At(b + fieldB::SlowShutter));
    DeviceValueItem::selectIndex(comboBoxSlowShutter, int(slowShutter >> 1), QString::number(slowShutter));
    showIndex(comboBoxIRCUT, int32At(b + fieldB::IrCut));
    showIndex(comboBoxDayNTLevel, int32At(b + fieldB::DayNt));
    showIndex(comboBoxNightNTLevel, int32At(b + fieldB::NightNt));
    horizontalSliderDNCThreshold->setValue(int32At(b + fieldB::DncThreshold));
    horizontalSliderAESensitivity->setValue(int32At(b + fieldB::AeSensitivity));
    showIndex(comboBoxAntiFlashing, int32At(b + fieldB::AntiFlicker));
    showIndex(comboBoxFlip, int32At(b + fieldB::Flip));
    showIndex(comboBoxMirror, int32At(b + fieldB::Mirror));
    showIndex(comboBoxIRSwap, int32At(b + fieldB::IrSwap));
    showIndex(comboBoxVideoProfile, int32At(a + fieldA::VideoProfile));
}

void CCameraParamConfig::showExposureLimits(int b)
{
    const int lower = int32At(b + fieldB::ExposureLower);
    const int upper = int32At(b + fieldB::ExposureUpper);
    if (lower == 0 && upper == 0) {
        lineEditExposureModeTimeLower->setText(QStringLiteral("0"));
        lineEditExposureModeTimeUpper->setText(QStringLiteral("80.0"));
        return;
    }
    lineEditExposureModeTimeLower->setText(QString::asprintf("%0.3f", lower / 1000.0));
    lineEditExposureModeTimeUpper->setText(QString::asprintf("%0.3f", upper / 1000.0));
}

// The modes the device offers; a stored mode the list lacks shows as the
// device's own item and goes back as stored.
void CCameraParamConfig::showDayNightModes(int b)
{
    comboBoxDayNightMode->clear();
    for (const ValuedItem &mode : kDayNightModes) {
        const bool offered = mode.value <= kLastDncMode
            || (mode.value == kSmartAlertMode && byteAt(kOffersSmartAlert) != 0)
            || ((mode.value == 4 || mode.value == 5) && byteAt(kOffersSoftLight) != 0)
            || (mode.value == 6 && hasAbility(kAbilityPlateDetect));
        if (offered)
            comboBoxDayNightMode->addItem(tr(mode.text), mode.value);
    }
    const int stored = int32At(b + fieldB::DayNight);
    const auto *known = std::find_if(std::begin(kDayNightModes), std::end(kDayNightModes),
                                     [stored](const ValuedItem &mode) { return mode.value == stored; });
    DeviceValueItem::selectData(comboBoxDayNightMode, stored,
                                known != std::end(kDayNightModes) ? tr(known->text) : QString::number(stored));
    showDayNightTrios(stored);
}

void CCameraParamConfig::showDayNightTrios(int value)
{
    const bool threshold = value >= 0 && value <= kLastDncMode;
    setRowHidden({label_11, horizontalSliderDNCThreshold, label_13}, !threshold);
    setRowHidden({SoftPhotoAdjustLabel, SoftPhotoAdjustSlider, SoftPhotoAdjustSliderValue}, threshold);
}

void CCameraParamConfig::showOptionalRows(int a)
{
    const bool paramMode = hasAbility(kAbilityParamMode);
    setRowHidden({labelMode, comboBoxParamMode}, !paramMode);
    if (paramMode)
        showIndex(comboBoxParamMode, int32At(a + fieldA::ParamMode));
    const bool noRedFace = byteAt(kOffersNoRedFace) != 0;
    setRowHidden({labelNoRedFaceExposure, comboBoxNoRedFaceExposure}, !noRedFace);
    if (noRedFace)
        showIndex(comboBoxNoRedFaceExposure, int32At(a + fieldA::NoRedFace));
}

void CCameraParamConfig::showClearFog()
{
    const bool offered = byteAt(kOffersClearFog) != 0;
    setRowHidden({labelClearFog, comboBoxClearFog, labelClearFogLevel, lineEditClearFogLevel}, !offered);
    const int channel = g_configDeviceContext.channel;
    if (!offered || channel < 0 || channel >= kChannelEntries)
        return;
    const int entry = kClearFogEntries + kClearFogSize * channel;
    showIndex(comboBoxClearFog, byteAt(entry));
    lineEditClearFogLevel->setText(QString::number(int32At(entry + kClearFogLevel)));
}

// The scenes follow the device's mount; a stored scene the list lacks
// selects none and goes back as stored.
void CCameraParamConfig::showFisheye()
{
    const bool offered = byteAt(kOffersFisheye) != 0;
    setRowHidden({labelFisheyeSecene, comboBoxFisheyeSecene, labelFisheyeApp, comboBoxFisheyeApp}, !offered);
    if (!offered)
        return;
    const int mount = int32At(kFisheyeMount);
    showIndex(comboBoxFisheyeApp, mount);
    comboBoxFisheyeSecene->clear();
    if (mount == kCeilingMount)
        for (const ValuedItem &scene : kCeilingScenes)
            comboBoxFisheyeSecene->addItem(QLatin1String(scene.text), scene.value);
    if (mount == kWallMount)
        for (const ValuedItem &scene : kWallScenes)
            comboBoxFisheyeSecene->addItem(QLatin1String(scene.text), scene.value);
    comboBoxFisheyeSecene->setCurrentIndex(comboBoxFisheyeSecene->findData(int32At(kFisheyeScene)));
}

void CCameraParamConfig::setRowHidden(const QList<QWidget *> &row, bool hidden)
{
    for (QWidget *widget : row)
        widget->setHidden(hidden);
}

// A level field is editable while its switch is on (and the read worked).
void CCameraParamConfig::enableUpperFields(bool ok)
{
    lineEditAGCUpper->setEnabled(ok && comboBoxAGC->currentIndex() != 0);
    lineEditWideDynamicUpper->setEnabled(ok && comboBoxWideDynamic->currentIndex() != 0);
    lineEditClearFogLevel->setEnabled(ok && comboBoxClearFog->currentIndex() != 0);
}

void CCameraParamConfig::onSaveConfig()
{
    saveCameraParamConfig();
}

void CCameraParamConfig::onOK()
{
    if (saveCameraParamConfig())
        emit returnToMainPanel();
}

bool CCameraParamConfig::readExposureLimits(int *lower, int *upper) const
{
    const auto microseconds = [](const QLineEdit *edit) {
        return int((edit->text().toFloat() + 0.0001f) * 1000.0f);
    };
    *lower = microseconds(lineEditExposureModeTimeLower);
    *upper = microseconds(lineEditExposureModeTimeUpper);
    const auto inRange = [](int value) { return value >= kMinExposureUs && value <= kMaxExposureUs; };
    return inRange(*lower) && inRange(*upper);
}

bool CCameraParamConfig::saveCameraParamConfig()
{
    const int a = entryA();
    const int b = entryB();
    if (a >= 0 && b >= 0 && comboBoxExposureMode->currentIndex() == 0) {
        int lower = 0;
        int upper = 0;
        if (!readExposureLimits(&lower, &upper)) {
            FancyMessageBox::showMessage(tr("The exposure time must be more than 0.1 ms and less than 80 ms"));
            return false;
        }
        setInt32At(b + fieldB::ExposureLower, lower);
        setInt32At(b + fieldB::ExposureUpper, upper);
    }
    if (a >= 0 && b >= 0)
        saveChannel(a, b);
    if (byteAt(kOffersFisheye) != 0 && comboBoxFisheyeSecene->currentIndex() >= 0)
        setInt32At(kFisheyeScene, comboBoxFisheyeSecene->currentData().toInt());
    CConfigPageBase::onSaveConfig();
    return true;
}

// A combo showing the device's own item (a stored value outside its list),
// or nothing, leaves its field as the device sent it.
void CCameraParamConfig::saveIndex(int offset, const QComboBox *box, int factor)
{
    if (!DeviceValueItem::keepsStored(box))
        setInt32At(offset, box->currentIndex() * factor);
}

// A stored value the list lacks shows as the device's own item, not as a
// blank list: the operator sees what the camera holds.
void CCameraParamConfig::showIndex(QComboBox *box, int index)
{
    DeviceValueItem::selectIndex(box, index, QString::number(index));
}

void CCameraParamConfig::saveChannel(int a, int b)
{
    const int channel = g_configDeviceContext.channel;
    saveIndex(b + fieldB::Scene, comboBoxSceneMode);
    if (!DeviceValueItem::keepsStored(comboBoxDayNightMode))
        setInt32At(b + fieldB::DayNight, comboBoxDayNightMode->currentData().toInt());
    setByteAt(kSmartAlertBlocks + kSmartAlertSize * channel, int32At(b + fieldB::DayNight) == kSmartAlertMode ? 1 : 0);
    saveIndex(b + fieldB::AutoIris, comboBoxAutoIris);
    saveIndex(b + fieldB::Agc, comboBoxAGC);
    setInt32At(b + fieldB::AgcUpper, qint32(lineEditAGCUpper->text().toUInt()));
    saveIndex(b + fieldB::Backlight, comboBoxBlacklight);
    setInt32At(b + fieldB::AeReference, qint32(lineEditAEReference->text().toUInt()));
    saveIndex(a + fieldA::WideDynamic, comboBoxWideDynamic);
    setInt32At(a + fieldA::WideDynamicUpper, qint32(lineEditWideDynamicUpper->text().toUInt()));
    saveOptionalFields(a);
    saveIndex(b + fieldB::SlowShutter, comboBoxSlowShutter, 2);
    saveIndex(b + fieldB::IrCut, comboBoxIRCUT);
    saveIndex(b + fieldB::DayNt, comboBoxDayNTLevel);
    saveIndex(b + fieldB::NightNt, comboBoxNightNTLevel);
    setInt32At(b + fieldB::DncThreshold, horizontalSliderDNCThreshold->value());
    setInt32At(b + fieldB::AeSensitivity, horizontalSliderAESensitivity->value());
    saveIndex(b + fieldB::AntiFlicker, comboBoxAntiFlashing);
    saveIndex(b + fieldB::Mirror, comboBoxMirror);
    saveIndex(b + fieldB::Flip, comboBoxFlip);
    saveIndex(b + fieldB::IrSwap, comboBoxIRSwap);
    saveIndex(a + fieldA::VideoProfile, comboBoxVideoProfile);
    saveIndex(b + fieldB::ExposureMode, comboBoxExposureMode);
    if (byteAt(kOffersClearFog) != 0) {
        const int entry = kClearFogEntries + kClearFogSize * channel;
        if (!DeviceValueItem::keepsStored(comboBoxClearFog))
            setByteAt(entry, comboBoxClearFog->currentIndex() != 0 ? 1 : 0);
        setInt32At(entry + kClearFogLevel, lineEditClearFogLevel->text().toInt());
    }
}

void CCameraParamConfig::saveOptionalFields(int a)
{
    if (hasAbility(kAbilityParamMode))
        saveIndex(a + fieldA::ParamMode, comboBoxParamMode);
    if (byteAt(kOffersNoRedFace) != 0)
        saveIndex(a + fieldA::NoRedFace, comboBoxNoRedFaceExposure);
    if (hasAbility(kAbilitySoftLight))
        setInt32At(a + fieldA::SoftLight, SoftPhotoAdjustSlider->value());
}

void CCameraParamConfig::onSliderValueChangedDNCT(int value)
{
    label_13->setText(QStringLiteral("%1").arg(value));
}

void CCameraParamConfig::onSliderValueChangedAE(int value)
{
    label_14->setText(QStringLiteral("%1").arg(value));
}

void CCameraParamConfig::onSliderValueChangedSP(int value)
{
    SoftPhotoAdjustSliderValue->setText(QStringLiteral("%1").arg(value));
}

// The time limits belong to the automatic exposure only.
void CCameraParamConfig::onCurrentIndexChangedScene(int index)
{
    setRowHidden({label_5, lineEditExposureModeTimeLower, label_3, lineEditExposureModeTimeUpper, label_4},
                 index != 0);
}

void CCameraParamConfig::onCurrentIndexAGC(int index)
{
    lineEditAGCUpper->setEnabled(index != 0);
}

void CCameraParamConfig::onCurrentIndexWideDynamic(int index)
{
    lineEditWideDynamicUpper->setEnabled(index != 0);
}

void CCameraParamConfig::onCurrentIndexClearFogChanged(int index)
{
    lineEditClearFogLevel->setEnabled(index != 0);
}

void CCameraParamConfig::onCurrentIndexDayNightModeChanged(int index)
{
    if (m_filling)
        return;
    showDayNightTrios(index < 0 ? 0 : comboBoxDayNightMode->itemData(index).toInt());
}

// An upper limit typed below the lower one takes the lower one's text.
void CCameraParamConfig::onLeExposureModeTimeChanged()
{
    if (m_filling)
        return;
    if (lineEditExposureModeTimeLower->text().toFloat() > lineEditExposureModeTimeUpper->text().toFloat())
        lineEditExposureModeTimeUpper->setText(lineEditExposureModeTimeLower->text());
}
