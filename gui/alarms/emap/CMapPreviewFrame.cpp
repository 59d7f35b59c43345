#include "CMapPreviewFrame.h"

#include "CDialogTitle.h"
#include "CGlobalLogic.h"
#include "CVideoWnd.h"
#include "SkinColor.h"

#include <QGridLayout>
#include <QScreen>
#include <QTimerEvent>

namespace {
constexpr int MapTitleHeight = 30;
constexpr int CellTitleStyle = 6;
constexpr int MapPreviewStream = 0;
constexpr int MapClockTickMs = 1000;
const QSize kPreviewSize(400, 250);
const QSize kSmallestSize(320, 210);
} // namespace

CMapPreviewFrame::CMapPreviewFrame(QWidget *parent, int index, int closeLimit, const QString &id)
    : QDialog(parent), m_index(index), m_closeLimit(closeLimit), m_id(id)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(kSmallestSize);
    if (QScreen *desktop = screen())
        setMaximumSize(desktop->size());
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_titleBar = new CDialogTitle(this);
    m_titleBar->setFixedHeight(MapTitleHeight);
    m_titleBar->setSkinPath(getSkinPath());
    m_titleBar->setTitleColor(getTitleTextColor());
    m_titleBar->setTitle(QString());
    m_videoGrid = new CVideoWnd(this);
    m_videoGrid->SetCellEventFilter(this);
    m_videoGrid->Init(CVideoWnd::ModePreview, 1, CellTitleStyle);
    m_videoGrid->SetShowWndNum(1);
    m_videoGrid->SetActiveWnd(0);
    m_videoGrid->SetVideoProportion(true);
    CGlobalLogic::Instance()->createPlayWindow(FirstWindow + index,
                                               reinterpret_cast<uintptr_t>(m_videoGrid->GetWnd(0)), 0);
    grid->addWidget(m_titleBar, 0, 0, 1, 2);
    grid->addWidget(m_videoGrid, 1, 0, 1, 2);
    connect(m_titleBar, &CDialogTitle::closed, this, &CMapPreviewFrame::onClosed);
    // The cell's own × stops its video; the preview has nothing else to
    // show, so it closes as its title's × does.
    connect(m_videoGrid, &CVideoWnd::wndBtnClicked, this, [this](void *, Btn_Type_EX button) {
        if (button == BtnEx_Stop)
            onClosed();
    });
}

void CMapPreviewFrame::showPreview(long deviceId, const QPoint &position, int windowOffset, int channel)
{
    if (deviceId < 0)
        return;
    if (m_deviceId > 0 && m_deviceId != deviceId && m_channel != channel)
        CGlobalLogic::Instance()->stopPreviewByWnd(m_playWindow);
    setGeometry(QRect(position, kPreviewSize));
    const int cell = m_videoGrid->GetActiveIndex() < 0 ? 0 : m_videoGrid->GetActiveIndex();
    const int window = FirstWindow + cell + windowOffset;
    CGlobalLogic::Instance()->startPreview(int(deviceId), channel, window, MapPreviewStream);
    m_videoGrid->SetWndStatus(m_videoGrid->GetWnd(cell), 1);
    m_deviceId = deviceId;
    m_channel = channel;
    m_playWindow = window;
}

void CMapPreviewFrame::stopAndClose()
{
    if (m_deviceId > 0 && m_channel >= 0) {
        CGlobalLogic::Instance()->stopPreviewByWnd(m_playWindow);
        m_deviceId = 0;
        m_channel = 0;
    }
    close();
}

void CMapPreviewFrame::onClosed()
{
    stopAndClose();
}

void CMapPreviewFrame::startCloseTimer()
{
    if (m_timerId != -1)
        return;
    m_tickCount = 0;
    m_timerId = startTimer(MapClockTickMs);
}

void CMapPreviewFrame::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QDialog::timerEvent(event);
        return;
    }
    if (m_tickCount++ < m_closeLimit)
        return;
    killTimer(m_timerId);
    m_timerId = -1;
    onClosed();
}
