#include "CDistrictSetDisplay.h"

#include "CAreaPictureLabel.h"
#include "CCoverArea.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Captions of the first three spaces: left, middle, right.
const char *const kCaptions[] = {"左", "中", "右"};

// Units to pixels in 64 bits: a device's value times a width may pass 2^31.
int toPixels(int extent, int units)
{
    return int(std::trunc(double(qint64(extent) * units) / CDistrictSetDisplay::kUnits));
}

int toUnits(int pixels, int extent)
{
    return extent > 0 ? int(qint64(pixels) * CDistrictSetDisplay::kUnits / extent) : 0;
}

} // namespace

CDistrictSetDisplay::CDistrictSetDisplay(QWidget *parent) : CBoxDialog(QString(), parent)
{
    setObjectName(QStringLiteral("CDistrictSetDisplay"));
    setWindowTitle(tr("Regional Settings"));
    // No rounded mask and no dragging: the dialog stays where it opens.
    setMaskEnabled(false);
    setDragEnabled(false);
    resize(650, 465);
    setMinimumWidth(650);
    setMaximumWidth(740);
    createWidgets();
    createLayout();
    comboBox->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    comboBox->setCurrentIndex(0);
    connect(comboBox, &QComboBox::currentIndexChanged, this, &CDistrictSetDisplay::onShowNumChange);
    connect(btnCancel, &QPushButton::clicked, this, &CDistrictSetDisplay::reject);
    connect(btnOK, &QPushButton::clicked, this, &CDistrictSetDisplay::onOK);
}

void CDistrictSetDisplay::createWidgets()
{
    labelPicture = new QLabel(this);
    labelPicture->setObjectName(QStringLiteral("labelPicture"));
    labelPicture->setFixedSize(kDefaultVideoArea.size());
    label = new QLabel(tr("Number of CarParking"), this);
    label->setObjectName(QStringLiteral("label"));
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setFixedSize(80, 25);
    const auto button = [this](const char *name, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        made->setFixedSize(80, 35);
        return made;
    };
    btnOK = button("btnOK", tr("OK"));
    btnCancel = button("btnCancel", tr("Cancel"));
}

void CDistrictSetDisplay::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(10, 40, 10, 10);
    grid->addWidget(labelPicture, 0, 0, 1, 5, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(label, 1, 0);
    grid->addWidget(comboBox, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addWidget(btnOK, 1, 3);
    grid->addWidget(btnCancel, 1, 4);
}

CCoverArea *CDistrictSetDisplay::space(int index) const
{
    return index >= 0 && index < PARKING_SPACES ? m_spaces[size_t(index)] : nullptr;
}

CCoverArea *CDistrictSetDisplay::ensureSpace(int index, const QString &caption)
{
    CCoverArea *&made = m_spaces[size_t(index)];
    if (!made)
        made = new CCoverArea(getVideoArea(), this, caption);
    return made;
}

// Before the dialog is laid out the label still sits at the origin.
QRect CDistrictSetDisplay::getVideoArea() const
{
    return labelPicture->x() != 0 ? labelPicture->geometry() : kDefaultVideoArea;
}

int CDistrictSetDisplay::initPlateInfo(Tavrin_PgsDetectParam *config, const QString &strImage)
{
    if (config)
        std::memcpy(&m_param, config, sizeof m_param);
    const QRect r = getVideoArea();
    for (int i = 0; i < PARKING_SPACES; ++i) {
        const QString caption = i < int(std::size(kCaptions)) ? QString::fromUtf8(kCaptions[i]) : QString();
        const AreaRect8192 &units = m_param.spaces[i];
        ensureSpace(i, caption)->setGeometry(r.x() + toPixels(r.width(), units.x), r.y() + toPixels(r.height(), units.y),
                                             toPixels(r.width(), units.width), toPixels(r.height(), units.height));
    }
    // A count the list does not offer leaves it without a selection.
    const int count = std::clamp(m_param.spaceCount, 0, int(PARKING_SPACES));
    comboBox->setCurrentIndex(count >= 1 && count <= comboBox->count() ? count - 1 : -1);
    onShowNumChange(count - 1);
    m_picturePath = strImage;
    if (!strImage.isEmpty())
        onUpdateCapturePic(strImage);
    return 1;
}

int CDistrictSetDisplay::getPlateInfo(Tavrin_PgsDetectParam *config)
{
    if (config)
        std::memcpy(config, &m_param, sizeof m_param);
    return 1;
}

void CDistrictSetDisplay::onUpdateCapturePic(const QString &pic)
{
    CAreaPictureLabel::showPictureAtWidth(labelPicture, pic);
}

void CDistrictSetDisplay::onShowNumChange(int index)
{
    for (int i = 0; i < PARKING_SPACES; ++i)
        ensureSpace(i, QString())->setVisible(i <= index);
}

void CDistrictSetDisplay::onOK()
{
    const QRect r = getVideoArea();
    const int count = comboBox->currentIndex() + 1;
    m_param.spaceCount = count;
    for (int i = 0; i < count && i < PARKING_SPACES; ++i) {
        const QRect g = m_spaces[size_t(i)]->geometry();
        m_param.spaces[i] = {toUnits(g.x() - r.x(), r.width()), toUnits(g.y() - r.y(), r.height()),
                             toUnits(g.width(), r.width()), toUnits(g.height(), r.height())};
    }
    accept();
}
