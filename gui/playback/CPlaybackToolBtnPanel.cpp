#include "CPlaybackToolBtnPanel.h"

#include "FancyMessageBox.h"
#include "SkinColor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
constexpr int ToolButtonSize = 48;
constexpr int FullScreenIndex = 4;
QString speedSuffix(int speed, const QList<QPair<int, const char *>> &names)
{
    for (const auto &[value, name] : names)
        if (speed == value)
            return QString::fromLatin1(name);
    return QString();
}
}

CPlaybackToolBtnPanel::CPlaybackToolBtnPanel(QWidget *parent) : QWidget(parent)
{
    createWidgets();
    createLayout();
    connectSignals();
}

void CPlaybackToolBtnPanel::createWidgets()
{
    m_recordTypeCombo = new QComboBox(this);
    m_recordTypeCombo->setMinimumWidth(80);
    // Connected before the items go in, so the first item sets the File look.
    connect(m_recordTypeCombo, &QComboBox::currentIndexChanged, this,
            &CPlaybackToolBtnPanel::emitChangeRecordPanelType);
    connect(m_recordTypeCombo, &QComboBox::currentIndexChanged, this, &CPlaybackToolBtnPanel::onPlayModeChanged);
    connect(this, &CPlaybackToolBtnPanel::setCurrentIndex, m_recordTypeCombo, &QComboBox::setCurrentIndex);
    m_syncPlay = new QCheckBox(tr("Sync Play"), this);
    m_syncPlay->setFixedWidth(100);
    m_spacerLabel = new QLabel(this);
    m_spacerLabel->setFixedWidth(100);
    m_recordTypeCombo->addItem(tr("File"));
    m_recordTypeCombo->addItem(tr("Time"));

    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(false);   // the group only numbers the buttons; play toggles alone
    addButton(OpenFileButton, tr("Open File"), QStringLiteral("/buttons/OpenFile.png"), QString());
    addButton(SlowButton, tr("Slow"), QStringLiteral("/buttons/SlowNormal.png"),
              QStringLiteral("/buttons/SlowDisabled.png"));
    addButton(PreFrameButton, tr("Pre Frame"), QStringLiteral("/buttons/PreFrameNormal.png"),
              QStringLiteral("/buttons/PreFrameDisabled.png"));
    QToolButton *play = addButton(PlayButton, tr("Play"), QString(), QString());
    play->setCheckable(true);
    play->setChecked(true);
    // Nothing plays yet: the button offers to play.
    play->setIcon(playIcon(false));
    addButton(NextFrameButton, tr("Next Frame"), QStringLiteral("/buttons/NextFrameNormal.png"),
              QStringLiteral("/buttons/NextFrameDisabled.png"));
    addButton(FastButton, tr("Fast"), QStringLiteral("/buttons/FastNormal.png"),
              QStringLiteral("/buttons/FastDisabled.png"));
    addButton(StopButton, tr("Stop"), QStringLiteral("/buttons/StopNormal.png"),
              QStringLiteral("/buttons/StopDisabled.png"));

    m_windowModeCombo = new QComboBox(this);
    m_windowModeCombo->setMinimumWidth(80);
    m_windowModeCombo->addItems({tr("Split 1"), tr("Split 4"), tr("Split 9"), tr("Split 16"), tr("Full Screen")});
    m_windowModeCombo->setCurrentIndex(m_windowModeIndex);
}

QToolButton *CPlaybackToolBtnPanel::addButton(ButtonId id, const QString &toolTip, const QString &normal,
                                              const QString &disabled)
{
    auto *button = new QToolButton(this);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(ToolButtonSize, ToolButtonSize);
    button->setObjectName(QStringLiteral("VToolBtn"));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIconSize(button->size());
    button->setToolTip(toolTip);
    QIcon icon;
    if (!normal.isEmpty())
        icon.addFile(getSkinPath() + normal, {}, QIcon::Normal);
    if (!disabled.isEmpty())
        icon.addFile(getSkinPath() + disabled, {}, QIcon::Disabled);
    button->setIcon(icon);
    m_buttons->addButton(button, id);
    return button;
}

void CPlaybackToolBtnPanel::createLayout()
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    group->setFixedSize(400, 52);
    group->setFocusPolicy(Qt::StrongFocus);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(0, 2, 0, 2);
    for (QAbstractButton *button : m_buttons->buttons())
        groupLayout->addWidget(button);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_recordTypeCombo, 0, Qt::AlignBottom);
    layout->addSpacing(10);
    layout->addWidget(m_syncPlay, 0, Qt::AlignBottom);
    auto *leftSpace = new QFrame(this);
    leftSpace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(leftSpace);
    layout->addWidget(group);
    auto *rightSpace = new QFrame(this);
    rightSpace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(rightSpace);
    layout->addWidget(m_spacerLabel);
    layout->addWidget(m_windowModeCombo, 0, Qt::AlignBottom);
}

void CPlaybackToolBtnPanel::connectSignals()
{
    connect(m_syncPlay, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::changeSynPlayState);
    connect(m_syncPlay, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::onSynPlayStateChanged);
    connect(button(OpenFileButton), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::onOpenFile);
    connect(button(SlowButton), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::slow);
    connect(button(PreFrameButton), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::preFrame);
    connect(button(PlayButton), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::playOrPause);
    connect(button(NextFrameButton), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::nextFrame);
    connect(button(FastButton), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::fast);
    connect(button(StopButton), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::stop);
    connect(this, &CPlaybackToolBtnPanel::emitChangedPausedStyle, this, &CPlaybackToolBtnPanel::onPlayOrPauseState);
    connect(this, &CPlaybackToolBtnPanel::emitChangedPausedStyleFrame, this,
            &CPlaybackToolBtnPanel::onPlayOrPauseState);
    connect(this, &CPlaybackToolBtnPanel::emitChangedStopedStyle, button(StopButton), &QToolButton::setEnabled);
    connect(m_windowModeCombo, &QComboBox::currentIndexChanged, this, &CPlaybackToolBtnPanel::onWndModeChanged);
    connect(this, &CPlaybackToolBtnPanel::setCurWndMode, m_windowModeCombo, &QComboBox::setCurrentIndex);
}

QToolButton *CPlaybackToolBtnPanel::button(ButtonId id) const
{
    return static_cast<QToolButton *>(m_buttons->button(id));
}

// One picture per state, and the picture names what a click does: pause
// while a file plays, play otherwise. The button's own checked state is
// left out of it, since a click toggles that before the report arrives.
QIcon CPlaybackToolBtnPanel::playIcon(bool playing)
{
    return QIcon(getSkinPath() + (playing ? QStringLiteral("/buttons/PauseNormal.png")
                                          : QStringLiteral("/buttons/PlayNormal.png")));
}

void CPlaybackToolBtnPanel::onOpenFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), QDir::currentPath(),
                                                      tr("Record File") + QStringLiteral("(*.h264 *.h265 *.avi)"));
    if (!path.isEmpty())
        openPath(path);
}

void CPlaybackToolBtnPanel::openPath(const QString &path)
{
    if (path.size() > MaxPathLength)
        FancyMessageBox::showMessage(tr("Open file failed, the record file path was too long"));
    else
        emit emitPlayLocalFile(path);
}

void CPlaybackToolBtnPanel::onWndModeChanged(int index)
{
    if (index >= 0 && index < FullScreenIndex) {
        m_windowModeIndex = index;
        emit changeWindowMode((index + 1) * (index + 1));
    } else if (index == FullScreenIndex) {
        emit emitMaximizeWindow(true);
    }
}

void CPlaybackToolBtnPanel::onPlayModeChanged(int index)
{
    m_syncPlay->setVisible(index == 1);
    m_spacerLabel->setVisible(index == 1);
}

QString CPlaybackToolBtnPanel::slowToolTip(int speed)
{
    return tr("Slow") + speedSuffix(speed, {{128, " X1/8"}, {256, " X1/4"}, {512, " X1/2"}});
}

QString CPlaybackToolBtnPanel::fastToolTip(int speed)
{
    return tr("Fast") + speedSuffix(speed, {{2048, " X2"}, {4096, " X4"}, {8192, " X8"}});
}

void CPlaybackToolBtnPanel::onSlowedSpeed(int speed)
{
    button(SlowButton)->setToolTip(slowToolTip(speed));
}

void CPlaybackToolBtnPanel::onFastedSpeed(int speed)
{
    button(FastButton)->setToolTip(fastToolTip(speed));
}

void CPlaybackToolBtnPanel::onSetWndModeNum()
{
    emit setCurWndMode(m_windowModeIndex);
}

void CPlaybackToolBtnPanel::onPlayOrPauseState(bool playing)
{
    QToolButton *play = button(PlayButton);
    play->setToolTip(playing ? tr("Pause") : tr("Play"));
    play->setChecked(playing);
    play->setIcon(playIcon(playing));
}

void CPlaybackToolBtnPanel::onPlaySourceChanged(int source)
{
    m_playSource = source;
    button(PreFrameButton)->setEnabled(source == 0);
    button(NextFrameButton)->setEnabled(!(source == 1 && m_syncState != 0));
}

void CPlaybackToolBtnPanel::onSynPlayStateChanged(int state)
{
    m_syncState = state;
    onPlaySourceChanged(m_playSource);
}
