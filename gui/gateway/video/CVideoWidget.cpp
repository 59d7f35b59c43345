#include "CVideoWidget.h"

#include "CVideoFrame.h"
#include "LiveViewResources.h"
#include "QSubWidget.h"
#include "SkinColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QVBoxLayout>

namespace {

constexpr int TranslucentTitleStyle = 5; // styles above it get a half-transparent bar
constexpr int BorderBand = 2;

// The grid connects to its cells by name: grids of every kind share the cell
// classes, and a cell class only has the members it declares.
void connectByName(QObject *sender, const char *signal, QObject *receiver, const char *member)
{
    const QByteArray signalName = QMetaObject::normalizedSignature(signal + 1);
    const QByteArray memberName = QMetaObject::normalizedSignature(member + 1);
    if (sender->metaObject()->indexOfSignal(signalName) < 0)
        return;
    const bool isSignal = member[0] == '2';
    const int found = isSignal ? receiver->metaObject()->indexOfSignal(memberName)
                               : receiver->metaObject()->indexOfSlot(memberName);
    if (found >= 0)
        QObject::connect(sender, signal, receiver, member);
}

} // namespace

CVideoWidget::CVideoWidget(QWidget *parent, int index, int titleStyle, int cellMode)
    : QFrame(parent)
    , m_index(index)
    , m_cellMode(cellMode)
{
    setObjectName(QStringLiteral("CVideoWidget"));
    initLiveViewResources();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(1);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);

    m_surface = new QSubWidget(this, index);
    m_titleBar = m_surface->titleBar();
    m_titleBar->installEventFilter(this);
    m_surface->setCellKind(cellMode);
    if (titleStyle > TranslucentTitleStyle) {
        // A plain half-transparent fill, painted with the surface behind it.
        // The bar is a child widget without a window of its own, so a window
        // opacity would have nothing to act on.
        m_titleBar->setAutoFillBackground(true);
        QPalette palette = m_titleBar->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 0, 128));
        m_titleBar->setPalette(palette);
    }

    m_titleLayout = new QHBoxLayout(m_titleBar);
    m_titleLayout->setSpacing(1);
    m_titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setStyleSheet(QStringLiteral("QLabel{color:white;background:rgba(0,0,0,0)}"));
    m_titleLayout->addWidget(m_titleLabel);

    m_surfaceLayout = new QVBoxLayout;
    m_surfaceLayout->setContentsMargins(1, 1, 1, 1);
    m_surfaceLayout->addWidget(m_surface);
    m_mainLayout->addLayout(m_surfaceLayout);

    m_handle = reinterpret_cast<void *>(m_surface->videoHandle());

    connect(m_surface, &QSubWidget::action, this, &CVideoWidget::slot_onMousePress);
    connect(m_surface, &QSubWidget::sig_sendPtzCommand, this, &CVideoWidget::slot_sendPtzCommand);
    connect(m_surface, &QSubWidget::sig_rightBtnClick, this, &CVideoWidget::slot_OnMouseRightClick);
    connect(m_surface, &QSubWidget::floatingChanged, this, &CVideoWidget::slot_OnFloatingChanged);
    connect(m_surface, &QSubWidget::sig_openVideoByDrag, this, &CVideoWidget::slot_OnOpenVideoByDrag);
    connect(this, &CVideoWidget::sig_setBtnCheck, this, &CVideoWidget::slot_setBtnCheck);
    connect(this, &CVideoWidget::sig_resetWnd, this, &CVideoWidget::slot_resetWnd);
    connect(this, &CVideoWidget::sig_wndMesInfo, this, &CVideoWidget::slot_wndMesInfo);
    if (parent)
        connectToGrid(parent);
}

void CVideoWidget::connectToGrid(QWidget *grid)
{
    connectByName(m_surface, SIGNAL(sig_RectanglePoint(void*,QPoint,QPoint)), grid,
                  SIGNAL(sig_RectanglePoint(void*,QPoint,QPoint)));
    connectByName(m_surface, SIGNAL(sig_selectRegion(void*,QPoint,QPoint,int,int)), grid,
                  SIGNAL(sig_SelectRegion(void*,QPoint,QPoint,int,int)));
    connectByName(this, SIGNAL(sig_activWnd(void*)), grid, SLOT(slot_setActiveWnd(void*)));
    connectByName(this, SIGNAL(sig_OnBtnClick(void*,Btn_Type_EX)), grid,
                  SLOT(slot_OnWndBtnClicked(void*,Btn_Type_EX)));
    connectByName(this, SIGNAL(sig_dbWndclick(void*)), grid, SLOT(slot_dbWndClick(void*)));
    connectByName(this, SIGNAL(sig_sendPtzCommand(void*,int,int)), grid, SIGNAL(sig_SendPtzCommand(void*,int,int)));
    connectByName(this, SIGNAL(sig_OnMouseRightBtnClick(void*)), grid, SLOT(slot_OnRightMouseClick(void*)));
    connectByName(this, SIGNAL(sig_RectanglePoint(void*,QPoint,QPoint)), grid,
                  SIGNAL(sig_RectanglePoint(void*,QPoint,QPoint)));
    connectByName(this, SIGNAL(sig_colorBtnClicked()), grid, SLOT(slot_ColorBtnClicked()));
    connectByName(this, SIGNAL(sig_ptzBtnClicked()), grid, SLOT(slot_PtzBtnClicked()));
    connectByName(this, SIGNAL(sig_openVideoByDrag(void*,long,int)), grid,
                  SLOT(slot_OnOpenVideoByDrag(void*,long,int)));
    connectByName(grid, SIGNAL(hideFunction(bool)), this, SIGNAL(hideFunction(bool)));
}

QString CVideoWidget::titleText() const
{
    return m_titleLabel->text();
}

// ---- operations for the grid and the display area ----------------------------

void CVideoWidget::setWndStatus(int status) { m_surface->SetWndStatus(status); }
void CVideoWidget::setKeepProportion(bool keep) { m_surface->setKeepProportion(keep); }
void CVideoWidget::setDisplayRatio(double ratio) { m_surface->setDisplayRatio(ratio); }
void CVideoWidget::setVideoRatio(double ratio) { m_surface->setVideoRatio(ratio); }
void CVideoWidget::setFollowVideoRatio(bool follow) { m_surface->setFollowVideoRatio(follow); }
void CVideoWidget::setZoomMode(int mode) { m_surface->setMouseMode(mode); }
void CVideoWidget::updateSurface() { m_surface->update(); }
bool CVideoWidget::isPlaying() const { return m_surface->isPlaying(); }
bool CVideoWidget::isZoomMode() const { return m_surface->isZoomMode(); }
bool CVideoWidget::isFloating() const { return m_surface->isFloating(); }
QRect CVideoWidget::videoGeometry(QPoint *globalTopLeft) const { return m_surface->videoGeometry(globalTopLeft); }
void CVideoWidget::setZoomRect(const QRect &rect) { m_surface->setZoomRect(rect); }
QRect CVideoWidget::zoomRect() const { return m_surface->zoomRect(); }
bool CVideoWidget::setPicturePath(const QString &path) { return m_surface->setFramePicture(path); }
void CVideoWidget::showPicture(const QString &path) { m_surface->showPicture(path); }
void CVideoWidget::clearPicture() { m_surface->clearPicture(); }

bool CVideoWidget::setOverlayPicture(const QString &textA, const QString &path, const QString &textB, int show)
{
    return m_surface->setOverlayPicture(textA, path, textB, show);
}

void CVideoWidget::moveAnyBar()
{
    // The bar is a child of the surface, so the surface's point (2, 1) is its place.
    if (m_active)
        m_titleBar->move(2, 1);
}

// ---- virtual operations -------------------------------------------------------

void CVideoWidget::OnActive(bool active, bool second)
{
    if (active == m_active)
        return;
    m_active = active;
    m_surface->setActive(active, second);
    update(QRegion(rect()).subtracted(QRegion(rect().adjusted(BorderBand, BorderBand, -BorderBand, -BorderBand))));
}

void CVideoWidget::setSubAcceptDrops(bool accept) { m_surface->videoFrame()->setAcceptDrops(accept); }
void CVideoWidget::installSubEventFilter(QObject *filter) { m_surface->videoFrame()->installEventFilter(filter); }
void CVideoWidget::setFishEyeInfo(bool, int) {}
void CVideoWidget::setProportionIndex(int) {}
void CVideoWidget::setTitleText(const QString &text) { m_titleLabel->setText(text); }
void CVideoWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}

void CVideoWidget::slot_resetWnd()
{
    m_surface->resetMouseMode();
    m_titleLabel->clear();
}

void CVideoWidget::slot_wndMesInfo(WndMessage_type type, int, QString text)
{
    if (type == WndMes_Title) {
        m_titleLabel->setText(text);
    } else if (type == WndMes_Message) {
        m_surface->setMessageText(text);
        m_surface->update();
    }
}

// ---- slots ------------------------------------------------------------------

void CVideoWidget::setSubFloating(bool floating) { m_surface->setFloating(floating); }
void CVideoWidget::slot_onMousePress(QSubWidget *) { emit sig_activWnd(m_handle); }

void CVideoWidget::slot_OnMouseRightClick()
{
    emit sig_activWnd(m_handle);
    emit sig_OnMouseRightBtnClick(m_handle);
}

void CVideoWidget::slot_dbVideoWidget() { emit sig_dbWndclick(m_handle); }
void CVideoWidget::slot_sendPtzCommand(int zone, int stop) { emit sig_sendPtzCommand(m_handle, zone, stop); }
void CVideoWidget::slot_RectanglePoint(QPoint start, QPoint end) { emit sig_RectanglePoint(m_handle, start, end); }
void CVideoWidget::slot_OnFloatingChanged(bool floating) { emit floatingChanged(m_handle, floating); }

void CVideoWidget::slot_OnChangeProtortion(int choice)
{
    if (m_skipActivation)
        m_skipActivation = false;
    else
        emit sig_activWnd(m_handle);
    emit sig_ChangeProtortion(m_handle, choice);
    setFocus();
}

void CVideoWidget::slot_OnChangeFishMode(int mode)
{
    emit sig_activWnd(m_handle);
    emit sig_ChangeFishMode(m_handle, mode);
    setFocus();
}

void CVideoWidget::slot_OnOpenVideoByDrag(long deviceId, int channel)
{
    emit sig_activWnd(m_handle);
    emit sig_openVideoByDrag(m_handle, deviceId, channel);
}

// ---- events -----------------------------------------------------------------

void CVideoWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(getSkinColor(m_active ? SkinColor_VideoWidgetSelected : SkinColor_VideoWidgetUnSelected));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CVideoWidget::dockSurface()
{
    if (!m_surface->isFloating() && m_surfaceLayout->indexOf(m_surface) < 0)
        m_surfaceLayout->addWidget(m_surface);
}

void CVideoWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    dockSurface();
}

void CVideoWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    m_titleBar->hide();
}

void CVideoWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_titleBar->resize(width() - 4, m_titleBar->height());
}
