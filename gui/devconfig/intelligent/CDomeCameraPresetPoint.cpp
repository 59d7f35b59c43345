#include "CDomeCameraPresetPoint.h"

#include "CRegionalCoverageWidget.h"
#include "RecordField.h"
#include "SetwrightRecords.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

namespace {

// Area values are in 1/8192 of the picture's width or height.
constexpr int kScale = 8192;
// A new area: at the picture's top-left corner, 60 x 80 pixels.
constexpr int kNewAreaWidth = 60;
constexpr int kNewAreaHeight = 80;
constexpr int kButtonHeight = 30;

int areaField(int index, int field)
{
    return PresetShelter::kAreas + index * PresetShelter::kAreaBytes + field * 4;
}

int stateField(int index)
{
    return PresetShelter::kAreaStates + index * 4;
}

// Pixels from a 1/8192 value; the product is formed first, then truncated.
int toPixels(int extent, int value)
{
    return int(qint64(extent) * value / double(kScale));
}

int toUnits(int pixels, int extent)
{
    return extent > 0 ? int(qint64(pixels) * kScale / extent) : 0;
}

} // namespace

CDomeCameraPresetPoint::CDomeCameraPresetPoint(QWidget *parent) : CBoxDialog(QString(), parent)
{
    setWindowTitle(QStringLiteral("CDomeCameraPresetPoint"));
    setBandText(windowTitle());
    setDragEnabled(false);
    resize(661, 457);
    createWidgets();
    createLayout();
    connect(this, &CDomeCameraPresetPoint::updateCapturePic, this, &CDomeCameraPresetPoint::getCapturePictureInfo);
    connect(toolButtonAddReginMask, &QToolButton::clicked, this, &CDomeCameraPresetPoint::onAddReginMask);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CDomeCameraPresetPoint::onEnableCheckStatusChanged);
    connect(pushButtonCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(pushButtonOK, &QPushButton::clicked, this, &CDomeCameraPresetPoint::onSaveRegionMask);
}

void CDomeCameraPresetPoint::createWidgets()
{
    labelPic = new QLabel(this);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setFixedSize(kPictureWidth, kPictureHeight);
    labelPic->setFrameShape(QFrame::Box);
    labelPic->setFrameShadow(QFrame::Raised);
    checkBoxEnable = new QCheckBox(tr("Enable"), this);
    checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    toolButtonAddReginMask = new QToolButton(this);
    toolButtonAddReginMask->setObjectName(QStringLiteral("NormalControlButton")); // the skin's framed button
    toolButtonAddReginMask->setText(tr("AddShelterArea"));
    toolButtonAddReginMask->setMinimumHeight(kButtonHeight);
    toolButtonAddReginMask->setEnabled(false);
    pushButtonOK = new QPushButton(tr("OK"), this);
    pushButtonCancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *button : {pushButtonOK, pushButtonCancel}) {
        button->setMinimumHeight(kButtonHeight);
        button->setObjectName(QStringLiteral("NormalControlButton"));
    }
}

void CDomeCameraPresetPoint::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(20, 45, 20, 20);
    grid->addWidget(labelPic, 0, 0);
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(6);
    column->addItem(new QSpacerItem(20, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addWidget(checkBoxEnable);
    column->addWidget(toolButtonAddReginMask);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addWidget(pushButtonOK);
    column->addWidget(pushButtonCancel);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(column, 0, 1);
}

int CDomeCameraPresetPoint::blockInt(int offset) const
{
    return RecordField::int32At(m_block.data(), int(m_block.size()), offset);
}

void CDomeCameraPresetPoint::setBlockInt(int offset, int value)
{
    RecordField::setInt32At(m_block.data(), int(m_block.size()), offset, value);
}

QRect CDomeCameraPresetPoint::pictureRect()
{
    // Before the first show the layout has not placed the label yet.
    layout()->activate();
    return labelPic->geometry();
}

CRegionalCoverageWidget *CDomeCameraPresetPoint::areaWidget(int index) const
{
    return index >= 0 && index < kAreaCount ? m_areas[size_t(index)] : nullptr;
}

// The areas are placed from the new block at once, not only when a picture
// arrives: areas left from another opening would otherwise be saved into
// this block if no picture came.
void CDomeCameraPresetPoint::setPresetInfo(const char *block)
{
    if (block)
        std::memcpy(m_block.data(), block, m_block.size());
    setShelterAreasEnabled(blockInt(PresetShelter::kEnable) == PresetShelter::kOn);
}

void CDomeCameraPresetPoint::setShelterAreasEnabled(bool on)
{
    checkBoxEnable->setChecked(on);
    toolButtonAddReginMask->setEnabled(on);
    if (!on) {
        for (CRegionalCoverageWidget *area : m_areas)
            if (area)
                area->hide();
        return;
    }
    const QRect picture = pictureRect();
    for (int i = 0; i < kAreaCount; ++i) {
        if (!m_areas[size_t(i)])
            m_areas[size_t(i)] = new CRegionalCoverageWidget(picture, this, true);
        placeArea(i, picture);
    }
}

void CDomeCameraPresetPoint::placeArea(int index, const QRect &picture)
{
    CRegionalCoverageWidget *area = m_areas[size_t(index)];
    if (blockInt(stateField(index)) != 1) {
        area->hide();
        return;
    }
    area->setGeometry(picture.x() + toPixels(picture.width(), blockInt(areaField(index, 0))),
                      picture.y() + toPixels(picture.height(), blockInt(areaField(index, 1))),
                      toPixels(picture.width(), blockInt(areaField(index, 2))),
                      toPixels(picture.height(), blockInt(areaField(index, 3))));
    area->show();
    area->raise();
}

void CDomeCameraPresetPoint::onEnableCheckStatusChanged(int state)
{
    setShelterAreasEnabled(state != 0);
}

void CDomeCameraPresetPoint::getCapturePictureInfo(const QString &path)
{
    if (path.isEmpty())
        return;
    QPixmap picture;
    if (!picture.load(path))
        return;
    labelPic->setPixmap(picture.scaled(labelPic->width(), labelPic->height(), Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation));
    setShelterAreasEnabled(blockInt(PresetShelter::kEnable) == PresetShelter::kOn);
}

void CDomeCameraPresetPoint::onAddReginMask()
{
    const QRect picture = pictureRect();
    for (CRegionalCoverageWidget *area : m_areas) {
        if (area && area->isHidden()) {
            area->setGeometry(picture.x(), picture.y(), kNewAreaWidth, kNewAreaHeight);
            area->show();
            area->raise();
            return;
        }
    }
}

void CDomeCameraPresetPoint::storeArea(int index, const QRect &picture)
{
    const CRegionalCoverageWidget *area = m_areas[size_t(index)];
    if (area->isHidden()) {
        setBlockInt(stateField(index), 2);
        for (int field = 0; field < 4; ++field)
            setBlockInt(areaField(index, field), 0);
        return;
    }
    const QRect at = area->geometry();
    setBlockInt(stateField(index), 1);
    setBlockInt(areaField(index, 0), toUnits(at.x() - picture.x(), picture.width()));
    setBlockInt(areaField(index, 1), toUnits(at.y() - picture.y(), picture.height()));
    setBlockInt(areaField(index, 2), toUnits(at.width(), picture.width()));
    setBlockInt(areaField(index, 3), toUnits(at.height(), picture.height()));
}

// With Enable off the areas stay as they were: the device keeps them for
// the next time the operator switches them on.
void CDomeCameraPresetPoint::onSaveRegionMask()
{
    if (checkBoxEnable->isChecked()) {
        setBlockInt(PresetShelter::kEnable, PresetShelter::kOn);
        const QRect picture = pictureRect();
        for (int i = 0; i < kAreaCount; ++i)
            if (m_areas[size_t(i)])
                storeArea(i, picture);
    } else {
        setBlockInt(PresetShelter::kEnable, PresetShelter::kOff);
    }
    accept();
    emit savePresetPointInfo();
}
