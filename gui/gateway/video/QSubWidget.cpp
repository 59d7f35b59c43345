#include "QSubWidget.h"

#include "CNativeWindowFollower.h"
#include "CVRToolWidget.h"
#include "CVideoFrame.h"
#include "LiveViewResources.h"
#include "SkinColor.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimerEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

const double SectorLow = std::tan(std::numbers::pi / 8);      // below: horizontal
const double SectorHigh = std::tan(3 * std::numbers::pi / 8); // above: vertical
constexpr int MinimumSelection = 5;                           // pixels in x or y
constexpr int RectangleTickMs = 10;

const char *const ZoneCursors[] = {
    ":/resources/images/ptzcenter.png",   ":/resources/images/ptzup.png",
    ":/resources/images/ptzdown.png",     ":/resources/images/ptzleft.png",
    ":/resources/images/ptzright.png",    ":/resources/images/ptzleftup.png",
    ":/resources/images/ptzleftdown.png", ":/resources/images/ptzrightup.png",
    ":/resources/images/ptzrightdown.png"};

QString fisheyeButtonStyle()
{
    return QStringLiteral(
               "QToolButton#VRTool{border:0px;background: transparent;background-color:rgba(0,0,0,200);"
               "border-image:url(%1/VRSoft/VR_Tool_Normal.png)}"
               "QToolButton#VRTool:hover{border:0px;background: transparent;background-color:rgba(0,0,0,200);"
               "border-image:url(%1/VRSoft/VR_Tool_Select.png)}"
               "QToolButton#VRTool:press{border:0px;background: transparent;background-color:rgba(0,0,0,200);"
               "border-image:url(%1/VRSoft/VR_Tool_Select.png)}"
               "QToolButton#VRTool:checked{border:0px;background: transparent;background-color:rgba(0,0,0,200);"
               "border-image:url(%1/VRSoft/VR_Tool_Select.png);}")
        .arg(getSkinPath() + QStringLiteral("/icons"));
}

// Zone of a pointer offset (dx, dy) from the centre outside the dead zone;
// dy grows downward.
int zoneOfOffset(int dx, int dy)
{
    if (dx == 0)
        return dy > 0 ? QSubWidget::ZoneDown : QSubWidget::ZoneUp;
    if (dy == 0)
        return dx > 0 ? QSubWidget::ZoneRight : QSubWidget::ZoneLeft;
    const double a = std::abs(dx);
    const double b = std::abs(dy);
    const bool horizontal = a * SectorLow > b;
    const bool vertical = b > a * SectorHigh;
    const int side = dx > 0 ? QSubWidget::ZoneRight : QSubWidget::ZoneLeft;
    const int upDown = dy > 0 ? QSubWidget::ZoneDown : QSubWidget::ZoneUp;
    if (horizontal)
        return side;
    if (vertical)
        return upDown;
    if (dx > 0)
        return dy > 0 ? QSubWidget::ZoneRightDown : QSubWidget::ZoneRightUp;
    return dy > 0 ? QSubWidget::ZoneLeftDown : QSubWidget::ZoneLeftUp;
}

} // namespace

QSubWidget::QSubWidget(QWidget *parent, int windowIndex)
    : QFrame(parent)
    , m_videoFrame(new CVideoFrame(this, 0))
    , m_windowIndex(windowIndex)
{
    setObjectName(QStringLiteral("QSubWidget"));
    initLiveViewResources();
    setMouseTracking(true);
    m_videoFrame->setMouseTracking(true);
    m_videoFrame->installEventFilter(this);
    m_videoFrame->setSizePolicy(QSizePolicy::Expanding, m_videoFrame->sizePolicy().verticalPolicy());
    // Only the video frame gets a native window (the player draws into it):
    // the rest of the cell, its title bar included, is painted by Qt and so
    // moves with the cell wherever the grid puts it.
    m_videoHandle = CNativeWindowFollower::makeNative(m_videoFrame);
    setCursor(Qt::PointingHandCursor);

    if (parent && parent->metaObject()->indexOfSlot("slot_dbVideoWidget()") >= 0)
        connect(this, SIGNAL(DoubleClickVideoWidget(int)), parent, SLOT(slot_dbVideoWidget()));
    connect(&m_hideTimer, &QTimer::timeout, this, &QSubWidget::onTimeOut);

    m_titleBar = new QWidget(this);
    m_titleBar->setStyleSheet(QStringLiteral("QToolButton{background:transparent;}"));
    m_titleBar->hide();
    m_titleBar->setFixedHeight(TitleBarHeight);
    // The bar has no window of its own: it is painted with its cell and
    // moves with it. (As a native sibling of the frame it was left behind by
    // a cell the grid moved, over other controls as live buttons, while the
    // bar drawn in the cell took no clicks.) Should it ever get one, it
    // leaves the cell's ancestors alien, as the frame does.
    m_titleBar->setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_titleBar->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_titleBar->setCursor(Qt::ArrowCursor);
    m_videoOffset = QPoint(0, TitleBarHeight);

    connect(m_videoFrame, &CVideoFrame::setWndStatus, this, &QSubWidget::SetWndStatus);
    connect(m_videoFrame, &CVideoFrame::sig_setVRFishType, this, &QSubWidget::onSetVRFishType);
    connect(m_videoFrame, &CVideoFrame::sig_openVideoByDrag, this, &QSubWidget::onOpenVideoByDrag);
    connect(this, &QSubWidget::sig_setVRMountAndShapeType, m_videoFrame, &CVideoFrame::sig_setVRMountAndShapeType);
    connect(this, &QSubWidget::sig_vrMouseEventType, m_videoFrame, &CVideoFrame::sig_vrMouseEventType);

    m_pictureFrame = new CVideoFrame(this, 1);
    m_pictureFrame->setFixedSize(20, 20);
    m_pictureFrame->move(0, TitleBarHeight);
    auto *translucent = new QGraphicsOpacityEffect(m_pictureFrame);
    translucent->setOpacity(0.7);
    m_pictureFrame->setGraphicsEffect(translucent);
    m_pictureFrame->hide();
}

QSubWidget::~QSubWidget()
{
    delete m_pictureHolder;
}

int QSubWidget::heightForWidth(int width) const
{
    return int(width / 4.0 * 3.0);
}

// ---- modes and ratios --------------------------------------------------------

void QSubWidget::setMouseMode(int mode)
{
    m_ptzMode = mode == MousePtz;
    m_zoomMode = mode != MouseNone && mode != MousePtz;
}

void QSubWidget::resetMouseMode()
{
    setMouseMode(MouseNone);
    update();
}

void QSubWidget::setKeepProportion(bool keep)
{
    if (keep == m_keepProportion)
        return;
    m_keepProportion = keep;
    layoutVideoFrame();
}

void QSubWidget::setDisplayRatio(double ratio)
{
    m_displayRatio = ratio;
    layoutVideoFrame();
}

void QSubWidget::setFollowVideoRatio(bool follow)
{
    m_followVideoRatio = follow;
    if (follow) {
        m_displayRatio = m_videoRatio;
        layoutVideoFrame();
    }
}

void QSubWidget::setVideoRatio(double ratio)
{
    if (m_followVideoRatio) {
        m_displayRatio = ratio;
        layoutVideoFrame();
    }
    m_videoRatio = ratio;
}

void QSubWidget::setMessageText(const QString &text)
{
    m_message = text;
    update();
}

QRect QSubWidget::videoGeometry(QPoint *globalTopLeft) const
{
    if (globalTopLeft)
        *globalTopLeft = m_videoFrame->mapToGlobal(QPoint(0, 0));
    return m_videoFrame->geometry();
}

bool QSubWidget::setFramePicture(const QString &path)
{
    return m_videoFrame->setPicturePath(path);
}

bool QSubWidget::setOverlayPicture(const QString &textA, const QString &path, const QString &textB, int show)
{
    if (!m_playing) {
        m_pictureFrame->hide();
        return false;
    }
    if (m_pictureFrame->isHidden())
        m_pictureFrame->show();
    m_pictureFrame->slot_setImageBack(show, 0, textA, path, textB, nullptr, nullptr);
    return true;
}

void QSubWidget::showPicture(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!m_pictureHolder) {
        m_pictureHolder = new QImage;
        m_videoFrame->hide();
    }
    update();
}

void QSubWidget::clearPicture()
{
    delete m_pictureHolder;
    m_pictureHolder = nullptr;
    m_videoFrame->show();
    update();
}

// ---- status, activation, floating -------------------------------------------

void QSubWidget::SetWndStatus(int status)
{
    m_playing = status != StatusIdle;
    m_titleBar->setVisible(m_playing);
    m_videoFrame->setPaintFlag(0);
    // The player's pictures cover the whole frame: while they come, nothing
    // under the frame needs painting for each one. Idle, the frame shows the
    // surface's idle picture and message through.
    m_videoFrame->setShowsVideo(status == StatusVideo || status == StatusFullArea);
    if (status == StatusFullArea) {
        m_fullArea = true;
        m_titleBar->hide();
        layoutVideoFrame();
    } else if (status == StatusPicture) {
        m_videoFrame->setPaintFlag(1);
    } else {
        m_fullArea = false;
        layoutVideoFrame();
    }
    if (!m_playing)
        m_videoFrame->update();
}

void QSubWidget::setActive(bool active, bool)
{
    m_active = active;
    if (m_fullArea)
        return;
    m_titleBar->setVisible(m_playing);
    if (active)
        m_titleBar->raise();
}

void QSubWidget::setFloating(bool on)
{
    if (on) {
        const QPoint topLeft = mapToGlobal(QPoint(0, 0));
        setWindowFlags(Qt::Window);
        move(topLeft);
        showNormal();
        m_floating = true;
    } else {
        setWindowFlags(Qt::Widget);
        show();
        m_floating = false;
    }
    emit floatingChanged(m_floating);
}

void QSubWidget::closeEvent(QCloseEvent *event)
{
    // Closing a floating surface's window docks it back into its cell.
    if (m_floating) {
        event->ignore();
        setFloating(false);
        return;
    }
    QFrame::closeEvent(event);
}

void QSubWidget::onTimeOut()
{
    if (!m_leftDown && m_active) {
        m_hideTimer.stop();
        if (m_titleBar->isVisible())
            m_titleBar->hide();
    }
}

void QSubWidget::onOpenVideoByDrag(long deviceId, int channel)
{
    emit sig_openVideoByDrag(deviceId, channel);
}

// ---- layout -----------------------------------------------------------------

void QSubWidget::placeFrame(const QRect &geometry)
{
    m_videoFrame->setGeometry(geometry);
    m_videoOffset = geometry.topLeft();
}

void QSubWidget::layoutVideoFrame()
{
    const int W = width();
    const int H = height();
    const int T = m_fullArea ? 0 : m_titleBar->height();
    const int areaHeight = H - T;
    const double r = m_displayRatio;
    if (!m_keepProportion) {
        placeFrame(QRect(0, T, W, areaHeight));
        return;
    }
    if (r == 0.0) {
        placeFrame(QRect(0, T, W, areaHeight));
    } else {
        const int w = int(areaHeight * r);
        if (w <= W) {
            placeFrame(QRect((W - w) / 2, T, w, areaHeight));
        } else {
            const int h = int(W / r);
            placeFrame(QRect(0, T + (areaHeight - h) / 2, W, h));
        }
    }
    placeFisheyeTools(true, true);
}

// ---- fisheye tools ----------------------------------------------------------

void QSubWidget::onSetVRFishType(int kind, int mount, int shape)
{
    if (kind == 0) {
        removeFisheyeTools();
        m_fisheyeKind = 0;
        return;
    }
    if (!m_fisheyeButton && kind != m_fisheyeKind)
        createFisheyeButton();
    if (!m_fisheyePalette && kind != m_fisheyeKind)
        createFisheyePalette(kind, mount, shape);
    else if (m_fisheyePalette)
        m_fisheyePalette->setMountAndShape(mount, shape);
    m_fisheyeKind = kind;
}

void QSubWidget::createFisheyeButton()
{
    m_fisheyeButton = new QToolButton(this);
    m_fisheyeButton->setFixedSize(20, 20);
    m_fisheyeButton->setFocusPolicy(Qt::TabFocus);
    m_fisheyeButton->setToolTip(tr("VR Tools"));
    m_fisheyeButton->setAutoFillBackground(true);
    m_fisheyeButton->setObjectName(QStringLiteral("VRTool"));
    setStyleSheet(fisheyeButtonStyle());
    m_fisheyeButton->setCheckable(true);
    m_fisheyeButton->setChecked(false);
    placeFisheyeTools(true, false);
    m_fisheyeButton->show();
    connect(m_fisheyeButton, &QToolButton::clicked, this, &QSubWidget::onBtnVRTool);
}

void QSubWidget::createFisheyePalette(int kind, int mount, int shape)
{
    m_fisheyePalette = new CVRToolWidget(kind, mount, shape, this);
    connect(m_fisheyePalette, &CVRToolWidget::sig_setVRMountAndShapeType, m_videoFrame,
            &CVideoFrame::sig_setVRMountAndShapeType);
    sizeFisheyeTools();
    placeFisheyeTools(true, true);
    m_fisheyePalette->hide();
}

void QSubWidget::removeFisheyeTools()
{
    if (m_fisheyeButton) {
        m_fisheyeButton->hide();
        delete m_fisheyeButton;
        m_fisheyeButton = nullptr;
    }
    if (m_fisheyePalette) {
        m_fisheyePalette->hide();
        delete m_fisheyePalette;
        m_fisheyePalette = nullptr;
    }
}

void QSubWidget::onBtnVRTool(bool checked)
{
    if (!m_fisheyePalette)
        return;
    if (checked) {
        placeFisheyeTools(false, true);
        m_fisheyePalette->show();
        m_fisheyePalette->raise();
    } else {
        m_fisheyePalette->hide();
    }
}

void QSubWidget::sizeFisheyeTools()
{
    if (!m_fisheyeButton || !m_fisheyePalette)
        return;
    const bool compact = m_videoFrame->width() < CompactFrameWidth;
    const int side = compact ? 10 : 20;
    m_fisheyeButton->setFixedSize(side, side);
    m_fisheyePalette->setCompact(compact);
    if (m_fisheyePalette->rowKind() == 1)
        m_fisheyePalette->setFixedHeight(compact ? 20 : 40);
    else
        m_fisheyePalette->setFixedHeight(side);
    if (m_fisheyePalette->isVisible()) {
        m_fisheyePalette->hide();
        m_fisheyePalette->show();
    }
}

void QSubWidget::placeFisheyeTools(bool button, bool palette)
{
    if (button && m_fisheyeButton) {
        const QRect frame = m_videoFrame->geometry();
        m_fisheyeButton->hide();
        m_fisheyeButton->move(frame.left(), frame.bottom() + 1 - m_fisheyeButton->height());
        m_fisheyeButton->show();
        m_fisheyeButton->raise();
    }
    if (palette && m_fisheyePalette && m_fisheyeButton) {
        m_fisheyePalette->adjustSize();
        const QRect anchor = m_fisheyeButton->geometry();
        m_fisheyePalette->move(anchor.right() + 1, anchor.bottom() + 1 - m_fisheyePalette->height());
        m_fisheyePalette->update();
    }
}

// ---- painting and resizing --------------------------------------------------

void QSubWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_playing && m_cellKind != 3 && m_cellKind != 6 && m_background && !m_background->isNull())
        painter.drawImage(QPoint(0, 0), m_background->scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (!m_message.isEmpty()) {
        QFont font = painter.font();
        const int pointSize = width() / 25;
        if (pointSize > 0)
            font.setPointSize(pointSize);
        font.setWeight(QFont::Weight(630));
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 255));
        painter.drawText(rect(), Qt::AlignCenter, m_message);
    }
}

void QSubWidget::resizeEvent(QResizeEvent *event)
{
    m_centreX = width() / 2;
    m_centreY = height() / 2;
    m_deadX = m_centreX / 5;
    m_deadY = m_centreY / 5;
    layoutVideoFrame();
    QFrame::resizeEvent(event);
    m_pictureFrame->move(0, m_titleBar->height());
    m_pictureFrame->setFixedSize(width() / 3, height() / 3);
    if (m_fisheyeKind > 0) {
        sizeFisheyeTools();
        placeFisheyeTools(true, true);
    }
}

void QSubWidget::moveEvent(QMoveEvent *event)
{
    QFrame::moveEvent(event);
    if (m_active && m_playing)
        m_titleBar->show();
}

bool QSubWidget::eventFilter(QObject *watched, QEvent *event)
{
    return QFrame::eventFilter(watched, event);
}

// ---- PTZ cursor zones -------------------------------------------------------

int QSubWidget::zoneAt(const QPoint &pos) const
{
    const int dx = pos.x() - m_centreX;
    const int dy = pos.y() - m_centreY;
    if (std::abs(dx) <= m_deadX && std::abs(dy) <= m_deadY)
        return ZoneCentre;
    return zoneOfOffset(dx, dy);
}

void QSubWidget::setZoneCursor(int zone)
{
    if (zone < ZoneCentre || zone > ZoneRightDown) {
        unsetCursor();
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(QCursor(QPixmap(QString::fromLatin1(ZoneCursors[zone]))));
}

void QSubWidget::movePtz(const QPoint &pos)
{
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > 2 * m_centreX || pos.y() > 2 * m_centreY) {
        setCursor(Qt::ArrowCursor);
        emit sig_sendPtzCommand(m_runningZone, 1);
        m_runningZone = ZoneCentre;
        m_currentZone = ZoneCentre;
        return;
    }
    m_currentZone = zoneAt(pos);
    setZoneCursor(m_currentZone);
    if (!m_leftDown || (m_currentZone == m_runningZone && m_runningZone != ZoneCentre))
        return;
    if (m_runningZone > ZoneCentre) {
        emit sig_sendPtzCommand(m_runningZone, 1);
        m_runningZone = m_currentZone;
    }
    if (m_currentZone > ZoneCentre) {
        emit sig_sendPtzCommand(m_currentZone, 0);
        m_runningZone = m_currentZone;
    }
}

// ---- rectangle selection ----------------------------------------------------

QPoint QSubWidget::toFrame(const QPoint &surfacePoint) const
{
    return surfacePoint - m_videoFrame->pos();
}

void QSubWidget::moveRectangle(const QPoint &pos)
{
    m_rectEnd = QPoint(qBound(0, pos.x(), 2 * m_centreX), qBound(0, pos.y(), 2 * m_centreY));
}

void QSubWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_rubberTimer) {
        QFrame::timerEvent(event);
        return;
    }
    if (m_leftDown && m_rectEnd.x() > 0 && m_rectEnd.y() > 0)
        emit sig_RectanglePoint(reinterpret_cast<void *>(m_videoHandle), toFrame(m_pressPoint), toFrame(m_rectEnd));
}

// False when the selection ended without a region (the rest of the release
// handling is then skipped).
bool QSubWidget::endRectangle()
{
    if (m_rectEnd == QPoint(0, 0))
        return false;
    const QPoint start = toFrame(m_pressPoint);
    const QPoint end = toFrame(m_rectEnd);
    if (std::abs(start.x() - end.x()) < MinimumSelection && std::abs(start.y() - end.y()) < MinimumSelection)
        return false;
    const int w = m_videoFrame->width();
    const int h = m_videoFrame->height();
    auto inside = [w, h](const QPoint &p) { return p.x() >= 0 && p.x() <= w && p.y() >= 0 && p.y() <= h; };
    if (!inside(start) || !inside(end))
        return false;
    void *handle = reinterpret_cast<void *>(m_videoHandle);
    emit sig_selectRegion(handle, start, end, w, h);
    m_pressPoint = QPoint(0, 0);
    m_rectEnd = QPoint(0, 0);
    emit sig_RectanglePoint(handle, toFrame(m_pressPoint), toFrame(m_rectEnd));
    return true;
}

// ---- fisheye touch events ---------------------------------------------------

bool QSubWidget::insideFrame(const QPoint &p) const
{
    return p.x() > 0 && p.x() < m_videoFrame->width() && p.y() > 0 && p.y() < m_videoFrame->height();
}

void QSubWidget::fisheyePress(const QPoint &surfacePoint)
{
    const QPoint p = toFrame(surfacePoint);
    if (m_fisheyeKind <= 0 || !insideFrame(p))
        return;
    m_pressTime = QDateTime::currentDateTime();
    m_pressPoint = p;
    emit sig_vrMouseEventType(VrPress, p.x(), p.y(), 0);
}

void QSubWidget::fisheyeMove(const QPoint &surfacePoint)
{
    const QPoint p = toFrame(surfacePoint);
    // Outside the frame nothing is sent: a fling there would carry no time.
    if (m_fisheyeKind <= 0 || !insideFrame(p))
        return;
    emit sig_vrMouseEventType(VrMove, p.x(), p.y(), 0);
}

void QSubWidget::fisheyeRelease(const QPoint &surfacePoint)
{
    const QPoint p = toFrame(surfacePoint);
    if (m_fisheyeKind <= 0 || !insideFrame(p))
        return;
    const int elapsed = int(m_pressTime.msecsTo(QDateTime::currentDateTime()));
    emit sig_vrMouseEventType(VrFling, p.x() - m_pressPoint.x(), p.y() - m_pressPoint.y(), elapsed);
    emit sig_vrMouseEventType(VrRelease, p.x(), p.y(), 0);
}

// ---- mouse ------------------------------------------------------------------

void QSubWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
        emit action(this);
        if (m_ptzMode) {
            m_runningZone = m_currentZone;
            emit sig_sendPtzCommand(m_currentZone, 0);
        } else if (m_zoomMode) {
            m_pressPoint = pos;
            m_rectEnd = QPoint(0, 0);
            if (m_rubberTimer)
                killTimer(m_rubberTimer);
            m_rubberTimer = startTimer(RectangleTickMs);
        }
        fisheyePress(pos);
    } else if (event->button() == Qt::RightButton) {
        emit sig_rightBtnClick();
    }
    QFrame::mousePressEvent(event);
    event->accept();
}

void QSubWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    m_leftDown = false;
    if (m_rubberTimer) {
        killTimer(m_rubberTimer);
        m_rubberTimer = 0;
    }
    if (m_ptzMode) {
        emit sig_sendPtzCommand(m_runningZone, 1);
        m_runningZone = ZoneCentre;
    }
    if (m_zoomMode && !endRectangle())
        return;
    fisheyeRelease(pos);
    QFrame::mouseReleaseEvent(event);
}

void QSubWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClickVideoWidget(m_windowIndex);
    QFrame::mouseDoubleClickEvent(event);
    event->accept();
}

void QSubWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_ptzMode)
        movePtz(pos);
    else if (m_zoomMode && m_leftDown)
        moveRectangle(pos);
    else if (m_leftDown)
        fisheyeMove(pos);
    QFrame::mouseMoveEvent(event);
}

void QSubWidget::wheelEvent(QWheelEvent *event)
{
    const QPoint p = toFrame(event->position().toPoint());
    if (m_fisheyeKind > 0 && insideFrame(p))
        emit sig_vrMouseEventType(VrWheel, p.x(), p.y(), event->angleDelta().y());
    event->accept();
}
