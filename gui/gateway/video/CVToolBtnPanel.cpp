#include "CVToolBtnPanel.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpacerItem>
#include <QToolButton>

namespace {

constexpr int kAllGroups = -1;
// The panel sits beside the system-state strip under the grid, left of the
// device tree: at the default window size (1080 x 720) that leaves it about
// 650 pixels, so its groups are packed to fit there whole.
constexpr int kSplitBoxMinimum = 320;
constexpr int kButtonSpacing = 2;
constexpr int kGroupMargin = 4;

// The fixed gaps between the strips; they paint nothing.
QSpacerItem *gap() { return new QSpacerItem(6, 10, QSizePolicy::Fixed, QSizePolicy::Fixed); }

QGroupBox *panelGroup(QWidget *parent, QHBoxLayout **layout, int spacing, const QMargins &margins)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
    *layout = new QHBoxLayout(box);
    (*layout)->setSpacing(spacing);
    (*layout)->setContentsMargins(margins);
    return box;
}

QString groupName(const Tavrin_TourGroupInfo &group)
{
    return QString::fromLocal8Bit(group.Name, int(qstrnlen(group.Name, sizeof group.Name)));
}

} // namespace

CVToolBtnPanel::CVToolBtnPanel(const int *layouts, int count, QWidget *parent, int reduced) : QWidget(parent)
{
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(0, 5, 0, 5);
    main->setSpacing(kButtonSpacing);

    QHBoxLayout *splitLayout = nullptr;
    QGroupBox *splitBox = panelGroup(this, &splitLayout, kButtonSpacing, QMargins(0, 4, 0, 4));
    splitBox->setMinimumWidth(kSplitBoxMinimum);
    splitBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    splitLayout->addSpacerItem(gap());
    m_splitGroup = new QButtonGroup(this);
    for (int i = 0; i < count; ++i) {
        const int windows = layouts[i];
        QToolButton *button = addToolButton(splitBox, QStringLiteral("%1 %2").arg(windows).arg(tr("Split")),
                                            QStringLiteral("/buttons/split%1.png").arg(windows), 30, 26);
        m_splitGroup->addButton(button, windows);
    }
    main->addWidget(splitBox);

    m_tourChooser = new QComboBox(this);
    m_tourChooser->setFixedSize(80, 25);
    m_tourChooser->setObjectName(QStringLiteral("VToolBtnPanelComb"));
    m_tourChooser->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    if (reduced != 0)
        m_tourChooser->hide();
    else {
        main->addSpacerItem(gap());
        buildFunctionGroup(splitBox);
    }
    splitLayout->addSpacerItem(gap());
    buildVolumeGroup();
    auto *filler = new QFrame(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    main->addWidget(filler);
    connect(m_splitGroup, &QButtonGroup::idClicked, this, &CVToolBtnPanel::onGroupBtnClicked);
}

QToolButton *CVToolBtnPanel::addToolButton(QWidget *box, const QString &tip, const QString &icon, int width,
                                           int height)
{
    auto *button = new QToolButton(box);
    button->setFixedSize(width, height);
    button->setObjectName(QStringLiteral("VToolBtn"));
    button->setIcon(QIcon(getSkinPath() + icon));
    button->setIconSize(QSize(width, height));
    button->setToolTip(tip);
    box->layout()->addWidget(button);
    return button;
}

void CVToolBtnPanel::buildFunctionGroup(QWidget *splitBox)
{
    QHBoxLayout *layout = nullptr;
    QGroupBox *box = panelGroup(this, &layout, kButtonSpacing, QMargins(kGroupMargin, 4, kGroupMargin, 4));
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_functionGroup = new QButtonGroup(this);
    m_functionGroup->addButton(
        addToolButton(splitBox, tr("Maximize Window"), QStringLiteral("/buttons/MaximazeWindow.png"), 30, 30),
        FunctionMaximize);
    m_functionGroup->addButton(addToolButton(box, tr("Save View"), QStringLiteral("/buttons/SaveView.png"), 30, 30),
                               FunctionSaveView);
    m_tourButton = addToolButton(box, tr("Tour"), QStringLiteral("/buttons/StartTour.png"), 30, 30);
    m_functionGroup->addButton(m_tourButton, FunctionTour);
    connect(this, &CVToolBtnPanel::updateTourStatus, this, &CVToolBtnPanel::onUpdateTourStatus);
    layout->addWidget(m_tourChooser);
    static_cast<QHBoxLayout *>(this->layout())->addWidget(box);
    connect(m_functionGroup, &QButtonGroup::idClicked, this, &CVToolBtnPanel::triggerFunction);
}

void CVToolBtnPanel::buildVolumeGroup()
{
    QHBoxLayout *layout = nullptr;
    m_volumeGroup = panelGroup(this, &layout, kButtonSpacing, QMargins(kGroupMargin, 4, kGroupMargin, 4));
    m_volumeGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *sound = new QToolButton(m_volumeGroup);
    sound->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0);}"));
    sound->setIconSize(QSize(20, 20));
    sound->setIcon(QIcon(getSkinPath() + QStringLiteral("/icons/sound.png")));
    layout->addWidget(sound);
    m_volumeSlider = new QSlider(Qt::Horizontal, m_volumeGroup);
    m_volumeSlider->setFixedWidth(70);
    m_volumeSlider->setRange(0, 100);
    layout->addWidget(m_volumeSlider);
    m_volumeLabel = new QLabel(m_volumeGroup);
    m_volumeLabel->setFixedWidth(30);
    m_volumeLabel->setStyleSheet(QStringLiteral("QLabel{color:rgb(255,255,255);}"));
    layout->addWidget(m_volumeLabel);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &CVToolBtnPanel::onVolumeValueChange);
    connect(m_volumeSlider, &QSlider::sliderReleased, this, &CVToolBtnPanel::onVolumeValueSave);
    static_cast<QHBoxLayout *>(this->layout())->addWidget(m_volumeGroup);
    m_volumeGroup->hide();
}

int CVToolBtnPanel::selectedTourGroup() const
{
    return m_tourChooser->count() == 0 ? 0 : m_tourChooser->currentData().toInt();
}

void CVToolBtnPanel::setVolumeData(const DeviceVolumeRecord &record)
{
    m_volume = record;
    showVolume();
}

void CVToolBtnPanel::showVolume()
{
    if (m_volume.Valid == 0) {
        m_volumeGroup->hide();
        return;
    }
    m_volumeGroup->show();
    m_volumeSlider->setValue(m_volume.LeftVolume);
    m_volumeLabel->setText(QString::number(m_volume.LeftVolume));
}

void CVToolBtnPanel::onVolumeValueChange(int value)
{
    m_volumeLabel->setText(QString::number(value));
    m_volume.LeftVolume = value;
    m_volume.RightVolume = value;
}

void CVToolBtnPanel::onVolumeValueSave() { emit saveValumeData(); }

void CVToolBtnPanel::onGroupBtnClicked(int count)
{
    if (CMainIni::getForbidChange()) {
        FancyMessageBox::showMessage(tr("Cannot change window mode"));
        return;
    }
    emit changeWindowMode(count);
}

void CVToolBtnPanel::onUpdateTourStatus(bool touring)
{
    if (m_tourButton)
        m_tourButton->setIcon(QIcon(getSkinPath() + (touring ? QStringLiteral("/buttons/StopTour.png")
                                                             : QStringLiteral("/buttons/StartTour.png"))));
    m_tourChooser->setEnabled(!touring);
}

void CVToolBtnPanel::onUpdateRecordStatus(bool)
{
    // The panel has no record-all button to show the state on.
}

void CVToolBtnPanel::updateTourTask()
{
    const int row = qMax(0, m_tourChooser->currentIndex());
    m_tourChooser->clear();
    m_tourChooser->addItem(tr("ALL"), kAllGroups);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->getTourGroupCount() > 0) {
        Tavrin_TourGroupInfo group;
        for (int more = gateway->getFirstTourGroup(&group); more > 0; more = gateway->getNextTourGroup(&group))
            m_tourChooser->addItem(groupName(group), int(group.ID));
    }
    m_tourChooser->setCurrentIndex(row < m_tourChooser->count() ? row : 0);
}
