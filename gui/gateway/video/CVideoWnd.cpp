#include "CVideoWnd.h"

#include "AppPaths.h"
#include "CColorControlWidget.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CMonitorWidget.h"
#include "CPlayBackViewWidget.h"
#include "CPlayViewWidget.h"
#include "CPtzCtrlPanel.h"
#include "CTourViewWidget.h"
#include "CVideoWindow.h"
#include "SafeFileName.h"
#include "SkinColor.h"
#include "TextField.h"
#include "QSubWidget.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr double Ratio4To3 = 1.3333333333333333;
constexpr double Ratio16To9 = 1.7777777777777777;

quint32 deviceOf(quint32 info) { return info & 0xFFFFFF; }
quint32 channelOf(quint32 info) { return info >> 24; }

} // namespace

CVideoWnd::CVideoWnd(QWidget *parent)
    : QFrame(parent)
{
    loadSkin();
    setObjectName(QStringLiteral("CVideoWnd"));
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
}

void CVideoWnd::Init(int cellMode, int maxCells, int titleStyle)
{
    m_background = QImage(getSkinPath() + QStringLiteral("/icons/wnd_backgroud.png"));
    m_cellMode = cellMode;
    m_maxCells = maxCells;
    m_titleStyle = titleStyle;
    m_page = new CVideoWindow(this);
    m_stack->addWidget(m_page);
    m_stack->setCurrentWidget(m_page);
    SetShowWndNum(1);

    m_ptzPanel = new CPtzCtrlPanel(this);
    m_colorPanel = new CColorControlWidget(this);
    m_ptzPanel->hide();
    m_colorPanel->hide();
    connect(m_colorPanel, &CColorControlWidget::colorChanged, this, &CVideoWnd::colorChanged);
    connect(m_colorPanel, &CColorControlWidget::colorDefault, this, &CVideoWnd::colorDefault);
    connect(m_colorPanel, &CColorControlWidget::defaultColor, this, &CVideoWnd::defaultColor);
    connect(m_ptzPanel, &CPtzCtrlPanel::ptzContral, this, &CVideoWnd::ptzContral);
    connect(m_ptzPanel, &CPtzCtrlPanel::cruiseControl, this, &CVideoWnd::cruiseControl);
}

// ---- cells --------------------------------------------------------------------

CVideoWidget *CVideoWnd::createCell()
{
    const int index = m_createdCells;
    CVideoWidget *cell = nullptr;
    switch (m_cellMode) {
    case ModeLive:
    case ModeLiveAlt: cell = new CMonitorWidget(this, index, m_titleStyle); break;
    case ModePlayback:
    case ModeDecoder: cell = new CPlayViewWidget(this, index, m_titleStyle, m_cellMode); break;
    case ModePreview: cell = new CPlayBackViewWidget(this, index, m_titleStyle, m_cellMode); break;
    case ModeTour: cell = new CTourViewWidget(this, index, 5, 6); break;
    default: return nullptr;
    }
    cell->surface()->setBackgroundImage(&m_background);
    connectCell(cell);
    cell->setKeepProportion(m_keepProportion);
    if (m_cellFilter) {
        cell->setSubAcceptDrops(true);
        cell->installSubEventFilter(m_cellFilter);
    }
    m_cellMap.insert(cell->handle(), cell);
    m_spareCells.append(cell);
    ++m_createdCells;
    return cell;
}

void CVideoWnd::connectCell(CVideoWidget *cell)
{
    connect(cell, &CVideoWidget::sig_ChangeProtortion, this, &CVideoWnd::slot_OnChangeProtortion);
    connect(cell, &CVideoWidget::sig_ChangeFishMode, this, &CVideoWnd::slot_OnChangeFishMode);
    if (auto *live = qobject_cast<CMonitorWidget *>(cell)) {
        connect(live, &CMonitorWidget::sig_onPtzClicked, this, &CVideoWnd::sig_onPtzClicked);
        connect(this, &CVideoWnd::showPtzWidget, live, &CMonitorWidget::onShowPtzWidget);
        connect(live, &CMonitorWidget::sig_onSetRender, this, &CVideoWnd::sig_onSetRender);
    }
}

CVideoWidget *CVideoWnd::cellAt(int index) const
{
    return index >= 0 && index < m_cellTable.size() ? m_cellTable.at(index) : nullptr;
}

void CVideoWnd::SetShowWndNum(int count)
{
    if (count < 0 || count > MaxShowCount || !m_page)
        return;
    int need = count - m_page->cellCount();
    if (need > 0) {
        if (m_cellTable.size() + need > m_maxCells)
            return;
        const int toMake = int(m_cellTable.size()) + need - m_createdCells;
        for (int i = 0; i < toMake; ++i)
            createCell();
        while (need > 0 && !m_spareCells.isEmpty()) {
            CVideoWidget *cell = m_spareCells.takeFirst();
            m_cellTable.append(cell);
            m_page->addCell(cell);
            --need;
        }
    }
    m_showCount = count;
    m_page->SetShowWndNum(count);
    m_page->updateLayout();
}

// ---- queries and per-cell operations ------------------------------------------

void *CVideoWnd::GetWnd(int index) const
{
    if (index < 0 || index >= m_createdCells)
        return nullptr;
    const CVideoWidget *found = cellAt(index);
    return found ? found->handle() : nullptr;
}

int CVideoWnd::GetWndIndex(void *wnd) const
{
    const CVideoWidget *found = cell(wnd);
    return found ? int(m_cellTable.indexOf(const_cast<CVideoWidget *>(found))) : -1;
}

int CVideoWnd::GetActiveIndex() const
{
    return m_activeHandle ? GetWndIndex(m_activeHandle) : -1;
}

bool CVideoWnd::IsActiveWndPlaying() const
{
    const CVideoWidget *active = cell(m_activeHandle);
    return active && active->isPlaying();
}

bool CVideoWnd::IsChannelPlaying(long deviceId, int channel) const
{
    for (int i = 0; i < m_showCount && i < m_cellTable.size(); ++i) {
        const CVideoWidget *c = m_cellTable.at(i);
        const quint32 info = c->videoInfo();
        if (c->isPlaying() && deviceOf(info) == quint32(deviceId) && channelOf(info) == quint32(channel))
            return true;
    }
    return false;
}

void CVideoWnd::SetWndStatus(void *wnd, int status)
{
    if (CVideoWidget *c = cell(wnd))
        c->setWndStatus(status);
}

void CVideoWnd::SetWndVideoInfo(void *wnd, long info)
{
    if (CVideoWidget *c = cell(wnd))
        c->setVideoInfo(quint32(info));
}

long CVideoWnd::GetWndVideoInfo(void *wnd) const
{
    const CVideoWidget *c = cell(wnd);
    return c ? long(c->videoInfo()) : 0;
}

void CVideoWnd::SetWndTitle(void *wnd, const QString &title)
{
    if (CVideoWidget *c = cell(wnd))
        c->setTitleText(title);
}

void CVideoWnd::ShowWndMessage(void *wnd, const QString &text)
{
    if (CVideoWidget *c = cell(wnd))
        c->emitWndMesInfo(WndMes_Message, 0, text);
}

void CVideoWnd::SetWndSound(void *wnd, bool on)
{
    if (CVideoWidget *c = cell(wnd))
        c->setAudioOn(on);
}

bool CVideoWnd::GetWndSound(void *wnd) const
{
    const CVideoWidget *c = cell(wnd);
    return c && c->audioOn();
}

void CVideoWnd::SetWndBtnState(void *wnd, Btn_Type_EX type, bool on)
{
    CVideoWidget *c = cell(wnd);
    if (c && (type == BtnEx_Record || type == BtnEx_Audio))
        c->emitSetBtnCheck(type, on);
}

void CVideoWnd::UpdateWnd(void *wnd)
{
    if (CVideoWidget *c = cell(wnd))
        c->updateSurface();
}

void CVideoWnd::ResetWnd(void *wnd)
{
    if (CVideoWidget *c = cell(wnd))
        c->emitResetWnd();
}

void CVideoWnd::SetVideoProportion(bool keep)
{
    if (keep == m_keepProportion)
        return;
    for (CVideoWidget *c : std::as_const(m_cellMap))
        c->setKeepProportion(keep);
    m_keepProportion = keep;
}

void CVideoWnd::SetColorValue(int brightness, int contrast, int saturation, int hue)
{
    if (m_colorPanel)
        m_colorPanel->setColorValue(brightness, contrast, saturation, hue);
}

QRect CVideoWnd::GetWndRect(void *wnd, QPoint *topLeft) const
{
    const CVideoWidget *c = cell(wnd);
    return c ? c->videoGeometry(topLeft) : QRect(0, 0, 0, 0);
}

QRect CVideoWnd::GetWndRectAt(int index, QPoint *topLeft) const
{
    const CVideoWidget *c = cellAt(index);
    return c ? c->videoGeometry(topLeft) : QRect(0, 0, 0, 0);
}

void CVideoWnd::SetWndZoomMode(void *wnd, int mode)
{
    if (CVideoWidget *c = cell(wnd))
        c->setZoomMode(mode);
}

void CVideoWnd::SetWndFishEyeInfo(void *wnd, bool visible, int mode)
{
    if (CVideoWidget *c = cell(wnd))
        c->setFishEyeInfo(visible, mode);
}

void CVideoWnd::SetWndAspect(void *wnd, double ratio)
{
    if (CVideoWidget *c = cell(wnd))
        c->setDisplayRatio(ratio);
}

void CVideoWnd::SetWndKeepRealAspect(void *wnd, bool on)
{
    if (CVideoWidget *c = cell(wnd))
        c->setFollowVideoRatio(on);
}

int CVideoWnd::GetShowWndNum(int page) const
{
    return page == 0 && m_page ? m_page->showCount() : 0;
}

void CVideoWnd::SetFunctionHidden(bool hide)
{
    emit hideFunction(hide);
}

// ---- operations nothing calls yet ----------------------------------------------

int CVideoWnd::pageCount() const { return m_stack->count(); }

void CVideoWnd::SetWndAspectAt(int index, double ratio)
{
    if (CVideoWidget *c = cellAt(index))
        c->setDisplayRatio(ratio);
}

void CVideoWnd::UpdateWndAt(int index)
{
    if (CVideoWidget *c = cellAt(index))
        c->updateSurface();
}

void CVideoWnd::SetWndPlayState(void *wnd, bool on)
{
    if (CVideoWidget *c = cell(wnd))
        c->emitSetBtnCheck(BtnEx_Play, on);
}

bool CVideoWnd::IsWndFloating(void *wnd) const
{
    const CVideoWidget *c = cell(wnd);
    return c && c->isFloating();
}

void CVideoWnd::SetPtzExtendWidget(QWidget *widget)
{
    if (m_ptzPanel)
        m_ptzPanel->setExtendWidget(widget);
}

void CVideoWnd::ShowWndPicture(void *wnd, const QString &path)
{
    if (CVideoWidget *c = cell(wnd))
        c->showPicture(path);
}

void CVideoWnd::ClearWndPicture(void *wnd)
{
    if (CVideoWidget *c = cell(wnd))
        c->clearPicture();
}

void CVideoWnd::SetWndSpeed(void *wnd, int speed)
{
    if (CVideoWidget *c = cell(wnd))
        c->emitWndMesInfo(WndMes_Speed, speed, QString());
}

void CVideoWnd::SetWndProgress(void *wnd, int progress)
{
    if (CVideoWidget *c = cell(wnd))
        c->emitWndMesInfo(WndMes_Progress, progress, QString());
}

bool CVideoWnd::SetWndOverlayPicture(void *wnd, const QString &textA, const QString &path, const QString &textB,
                                     int show)
{
    CVideoWidget *c = cell(wnd);
    return c && c->setOverlayPicture(textA, path, textB, show);
}

// ---- activation ---------------------------------------------------------------

void CVideoWnd::activate(CVideoWidget *next, bool second, bool withSignals)
{
    void *previous = m_activeHandle;
    next->OnActive(true, second);
    m_activeHandle = next->handle();
    if (withSignals) {
        emit sig_activeWnd(m_activeHandle);
        emit activeWnd(GetWndIndex(m_activeHandle));
    }
    if (CVideoWidget *old = cell(previous))
        old->OnActive(false, false);
    emit soundWndChanged(previous, m_activeHandle);
}

void CVideoWnd::SetActiveWnd(void *wnd, bool withSignals)
{
    CVideoWidget *c = cell(wnd);
    if (!c || wnd == m_activeHandle)
        return;
    activate(c, false, withSignals);
}

void CVideoWnd::SetActiveWnd(void *wnd) { SetActiveWnd(wnd, false); }

void CVideoWnd::SetActiveWnd(int index)
{
    if (CVideoWidget *c = cellAt(index))
        SetActiveWnd(c->handle(), false);
}

void CVideoWnd::slot_setActiveWnd(void *wnd)
{
    CVideoWidget *c = cell(wnd);
    if (!c || wnd == m_activeHandle)
        return;
    activate(c, true, true);
}

void CVideoWnd::ActiveNext(bool) { ActiveNext(); }

void CVideoWnd::ActiveNext()
{
    if (!m_page || m_page->showMode() == CVideoWindow::ShowMaximised || m_cellMap.isEmpty())
        return;
    void *from = cell(m_activeHandle) ? m_activeHandle : m_cellMap.firstKey();
    int next = GetWndIndex(from) + 1;
    if (next >= m_showCount)
        next = 0;
    if (CVideoWidget *c = cellAt(next))
        SetActiveWnd(c->handle(), true);
}

// ---- slots fed by the cells ----------------------------------------------------

void CVideoWnd::moveAnyBar()
{
    if (CVideoWidget *c = cell(m_activeHandle))
        c->moveAnyBar();
}

void CVideoWnd::setWndFloating(void *wnd, bool floating)
{
    if (CVideoWidget *c = cell(wnd))
        c->setSubFloating(floating);
}

void CVideoWnd::onRealResolutionChanged(int index, int width, int height)
{
    if (height == 0)
        return;
    if (CVideoWidget *c = cellAt(index))
        c->setVideoRatio(double(width) / double(height));
}

void CVideoWnd::onChangeVideoProportion(int index, bool original)
{
    if (CVideoWidget *c = cellAt(index))
        c->setProportionIndex(original ? 1 : 0);
}

void CVideoWnd::slot_OnRightMouseClick(void *wnd) { emit sig_OnRightMouseClick(wnd); }

void CVideoWnd::slot_OnWndBtnClicked(void *wnd, Btn_Type_EX button)
{
    // Flipped first, so a receiver reading GetWndSound sees the new state.
    if (button == BtnEx_Audio) {
        if (CVideoWidget *c = cell(wnd))
            c->setAudioOn(!c->audioOn());
    }
    emit wndBtnClicked(wnd, button);
}

void CVideoWnd::slot_OnWndBtnClicked(Btn_Type_EX button) { emit wndBtnClicked(m_activeHandle, button); }

bool CVideoWnd::autoStreamOnDoubleClick() const
{
    Tavrin_UserInfo user;
    if (CGlobalLogic::Instance()->getLoginedUser(&user) < 1)
        return false;
    const QString folder = SafeFileName::make(fieldText(user.Name));
    const CIniFile ini(AppPaths::usersDir() + QLatin1Char('/') + folder + QStringLiteral("/config.ini"));
    return ini.boolValue(QStringLiteral("Monitor/AutoStream"), false);
}

void CVideoWnd::slot_dbWndClick(void *wnd)
{
    CVideoWidget *c = cell(wnd);
    if (!c || !m_page)
        return;
    const bool autoStream = autoStreamOnDoubleClick();
    m_page->changeShowMode(wnd);
    const int mode = m_page->showMode();
    if (autoStream)
        emit sig_DoubleClickChangedStreamType(wnd, mode);
    if (c->cellMode() == ModeDecoder)
        emit sig_DoubleClickChangedWndType(wnd, mode);
}

void CVideoWnd::slot_SliderMoved(int value) { emit sig_SliderMoved(m_activeHandle, value); }

void CVideoWnd::slot_OnChangeProtortion(void *wnd, int choice)
{
    CVideoWidget *c = cell(wnd);
    if (!c)
        return;
    switch (choice) {
    case 0:
        c->setFollowVideoRatio(false);
        c->setDisplayRatio(0);
        break;
    case 1: c->setFollowVideoRatio(true); break;
    case 2:
        c->setFollowVideoRatio(false);
        c->setDisplayRatio(Ratio4To3);
        break;
    case 3:
        c->setFollowVideoRatio(false);
        c->setDisplayRatio(Ratio16To9);
        break;
    default: break;
    }
}

void CVideoWnd::onRClickedTab(int) {}

void CVideoWnd::onCloseTab()
{
    // Only page 0 exists, and it never closes.
}

void CVideoWnd::slot_ColorBtnClicked()
{
    if (m_colorPanel)
        m_colorPanel->show();
}

void CVideoWnd::slot_PtzBtnClicked()
{
    if (m_ptzPanel)
        m_ptzPanel->show();
}

void CVideoWnd::slot_OnChangeFishMode(void *wnd, int mode) { emit sig_ChangeFishMode(wnd, mode); }

void CVideoWnd::slot_OnOpenVideoByDrag(void *wnd, long deviceId, int channel)
{
    emit sig_onOpenVideoByDrag(wnd, deviceId, channel);
}

void CVideoWnd::keyPressEvent(QKeyEvent *event) { event->accept(); }
void CVideoWnd::keyReleaseEvent(QKeyEvent *event) { event->accept(); }
