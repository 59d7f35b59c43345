#include "CMonitorToolBar.h"

#include "CVoiceControl.h"
#include "LiveViewResources.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

const int SplitCounts[] = {1, 4, 6, 8, 9, 16};
const int MoreCounts[] = {25, 36};

const char *const BarStyle =
    "QWidget{border-bottom:1px solid #cccccc;background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
    "stop:0 rgba(249, 249, 249, 255),stop:1 rgba(221, 218, 217, 255));}QToolButton{border-top:0px;"
    "border-left:1px outset #dddddd;border-right:1px outset #cccccc}QToolButton:checked{border-left:1px inset "
    "#dddddd;border-right:1px inset #cccccc}";

} // namespace

CMonitorToolBar::CMonitorToolBar(QWidget *parent)
    : QFrame(parent)
    , m_voice(new CVoiceControl)
{
    initLiveViewResources();
    m_stop = makeWndButton(QStringLiteral(":/resources/images/stop.png"), QStringLiteral("Stop"), 75, false);
    m_capture = makeWndButton(QStringLiteral(":/resources/images/snapshot.png"), QStringLiteral("Capture"), 80, false);
    m_record = makeWndButton(QStringLiteral(":/resources/images/unrecord.png"), QStringLiteral("Record"), 75, true);
    m_audio = makeWndButton(QStringLiteral(":/resources/images/audio.png"), QStringLiteral("Audio"), 75, true);
    m_volume = new QToolButton(this);
    m_volume->setFixedSize(15, 25);
    m_volume->setMenu(m_voice);
    m_volume->setPopupMode(QToolButton::InstantPopup);
    createSplitButtons();
    setStyleSheet(QString::fromLatin1(BarStyle));

    setFixedHeight(25);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *button : {m_stop, m_capture, m_record, m_audio, m_volume})
        layout->addWidget(button);
    layout->addStretch(1);
    for (QToolButton *button : std::as_const(m_splitButtons))
        layout->addWidget(button);
    layout->addWidget(m_more);

    for (QToolButton *button : {m_stop, m_capture, m_record})
        connect(button, &QToolButton::clicked, this, &CMonitorToolBar::OnWndBtnClicked);
    connect(m_splitGroup, &QActionGroup::triggered, this, &CMonitorToolBar::onFrameButtonClick);
}

CMonitorToolBar::~CMonitorToolBar()
{
    delete m_voice; // parentless, as a popup
}

QToolButton *CMonitorToolBar::makeWndButton(const QString &icon, const QString &text, int width, bool checkable)
{
    auto *button = new QToolButton(this);
    button->setIcon(QIcon(icon));
    button->setText(text);
    button->setFixedSize(width, 25);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

void CMonitorToolBar::createSplitButtons()
{
    m_splitGroup = new QActionGroup(this);
    m_splitGroup->setExclusive(true);
    auto makeAction = [this](int count) {
        auto *action = new QAction(QString::number(count), m_splitGroup);
        action->setCheckable(true);
        action->setData(count);
        m_splitActions.append(action);
        return action;
    };
    int position = 1;
    for (int count : SplitCounts) {
        auto *button = new QToolButton(this);
        button->setFixedSize(41, 25);
        button->setDefaultAction(makeAction(count));
        button->setStyleSheet(QStringLiteral("QToolButton{background-image:url(:/resources/images/button%1 normal.png)}"
                                             "QToolButton:checked{background-image:url(:/resources/images/button%1 "
                                             "press.png)}")
                                  .arg(position++));
        m_splitButtons.append(button);
    }
    m_more = new QToolButton(this);
    m_more->setText(tr("More"));
    m_more->setFixedSize(50, 25);
    m_more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator {image: None;}"));
    auto *menu = new QMenu(m_more);
    for (int count : MoreCounts)
        menu->addAction(makeAction(count));
    m_more->setMenu(menu);
    m_more->setPopupMode(QToolButton::InstantPopup);
}

QToolButton *CMonitorToolBar::splitButton(int count) const
{
    for (QToolButton *button : m_splitButtons) {
        if (button->defaultAction()->data().toInt() == count)
            return button;
    }
    return nullptr;
}

QAction *CMonitorToolBar::splitAction(int count) const
{
    for (QAction *action : m_splitActions) {
        if (action->data().toInt() == count)
            return action;
    }
    return nullptr;
}

void CMonitorToolBar::setWndButtonsEnabled(bool enabled)
{
    for (QToolButton *button : {m_stop, m_capture, m_record, m_audio, m_volume})
        button->setEnabled(enabled);
}

void CMonitorToolBar::SetShowWndNo(int count)
{
    if (m_checkedSplit)
        m_checkedSplit->setChecked(false);
    if (QToolButton *button = splitButton(count)) {
        button->setChecked(true);
        button->defaultAction()->setChecked(true);
        m_checkedSplit = button;
    } else if (QAction *action = splitAction(count)) {
        action->setChecked(true);
    }
}

void CMonitorToolBar::onFrameButtonClick(QAction *action)
{
    emit changePageNum(action->data().toInt());
}

void CMonitorToolBar::OnWndBtnClicked()
{
    const QObject *from = sender();
    Btn_Type_EX button = BtnEx_Stop;
    if (from == m_capture)
        button = BtnEx_Capture;
    else if (from == m_record)
        button = BtnEx_Record;
    else if (from == m_audio)
        button = BtnEx_Audio;
    emit wndBtnClicked(button);
}

void CMonitorToolBar::setWndBtnState(Btn_Type_EX type, int on)
{
    if (type == BtnEx_Record)
        m_record->setChecked(on != 0);
    else if (type == BtnEx_Audio)
        m_audio->setChecked(on != 0);
}
