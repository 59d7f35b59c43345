#include "CDisplayWidget.h"

#include "CDrawContext.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "QSubWidget.h"
#include "CVideoFrame.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QThread>

#include <shared_mutex>

namespace {

enum MenuEntry { MenuCloseVideo = 0, MenuCloseAll = 1, MenuDigitalZoom = 2, MenuAudio = 3 };

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kMaxRateText = 256;
constexpr int kFullSize = 4096;
constexpr int kColourDefault = 64;
constexpr int kPlaybackBase = 256;

uintptr_t nativeHandle(void *cell) { return reinterpret_cast<uintptr_t>(cell); }

long packedVideo(long deviceId, int channel) { return long(channel) << 24 | deviceId; }

// Live displays that frames may still be drawn for. A player keeps the
// callback it was started with, so a display leaves this list, waiting for
// draws in progress, before it is destroyed.
// A lock ThreadSanitizer sees (QReadWriteLock locks inside QtCore, out of
// its sight), so that it knows a display's fields come before its draws.
std::shared_mutex g_liveDisplaysLock;
QList<const CDisplayWidget *> g_liveDisplays;

} // namespace

CDisplayWidget::CDisplayWidget(QWidget *parent, int mode, int base, int count)
    : QWidget(parent), m_parent(parent), m_base(base)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_grid = new CVideoWnd(this);
    layout->addWidget(m_grid);
    m_grid->Init(mode, kMaxWindows, 6);
    m_grid->installEventFilter(this);
    m_grid->SetShowWndNum(count);
    m_grid->SetActiveWnd(0);
    m_grid->SetVideoProportion(true);
    m_grid->SetColorValue(kColourDefault, kColourDefault, kColourDefault, kColourDefault);

    m_mode = mode;
    for (int window = base; window < base + count; ++window)
        bindWindow(window);
    connectGrid();
    watchCellFrames();
    refreshDrawSnapshot();

    if (mode == ModeLive) {
        {
            std::unique_lock lock(g_liveDisplaysLock);
            g_liveDisplays.append(this);
        }
        CGlobalLogic::Instance()->registerAllCallback(base / kMaxWindows, &CDisplayWidget::displayDrawCallback, this,
                                                      0);
        m_redPen = QPen(QColor(255, 0, 0), 2, Qt::SolidLine);
        m_greenPen = QPen(QColor(0, 255, 0), 2, Qt::SolidLine);
        m_yellowPen = QPen(QColor(255, 240, 0), 2, Qt::SolidLine);
        m_bluePen = QPen(QColor(0, 0, 255), 2, Qt::SolidLine);
    }
}

CDisplayWidget::~CDisplayWidget()
{
    if (m_mode != ModeLive)
        return;
    std::unique_lock lock(g_liveDisplaysLock);
    g_liveDisplays.removeAll(this);
}

void CDisplayWidget::bindWindow(int window)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    const int index = window - m_base;
    gateway->createPlayWindow(window, nativeHandle(m_grid->GetWnd(index)), m_mode == ModePlayback ? 1 : 0);
    long deviceId = 0;
    int channel = 0;
    if (gateway->getWndChannelInfo(window, &deviceId, &channel) > 0) {
        onOpenVideo(window, packedVideo(deviceId, channel));
        setRecordState(index, gateway->isRecordSwitchedOn(window));
    }
    ++m_boundWindows;
}

void CDisplayWidget::connectGrid()
{
    CVideoWnd *g = m_grid;
    connect(this, &CDisplayWidget::changeWindowMode, this, &CDisplayWidget::setWindowMode);
    connect(g, &CVideoWnd::activeWnd, this, &CDisplayWidget::activeWnd);
    connect(g, &CVideoWnd::activeWnd, this, &CDisplayWidget::onActiveWnd);
    connect(g, &CVideoWnd::wndBtnClicked, this, &CDisplayWidget::onVideoOpration);
    connect(g, &CVideoWnd::ptzContral, this, &CDisplayWidget::ptzControl);
    connect(g, &CVideoWnd::cruiseControl, this, &CDisplayWidget::cruiseControl);
    connect(this, &CDisplayWidget::changeRealResolution, g, [this](int window, int width, int height) {
        if (isOwnIndex(window - m_base))
            m_grid->onRealResolutionChanged(window - m_base, width, height);
    });
    connect(this, &CDisplayWidget::videoProportionChanged, g, [this](int window, bool original) {
        if (isOwnIndex(window - m_base))
            m_grid->onChangeVideoProportion(window - m_base, original);
    });
    connect(g, &CVideoWnd::colorChanged, this, &CDisplayWidget::onColorChanged);
    connect(g, &CVideoWnd::soundWndChanged, this, &CDisplayWidget::onSoundWndChanged);
    connect(g, &CVideoWnd::sig_OnRightMouseClick, this, &CDisplayWidget::onMouseRightClicked);
    connect(g, &CVideoWnd::sig_RectanglePoint, this, &CDisplayWidget::slot_RectanglePoint);
    connect(g, &CVideoWnd::sig_SelectRegion, this, &CDisplayWidget::slot_SelectRegion);
    connect(g, &CVideoWnd::sig_onPtzClicked, this, &CDisplayWidget::slot_PtzClicked);
    connect(g, &CVideoWnd::sig_onSetRender, this, &CDisplayWidget::onSetRender);
    connect(g, &CVideoWnd::sig_ChangeFishMode, this, &CDisplayWidget::OnChangeFishMode);
    connect(g, &CVideoWnd::sig_onOpenVideoByDrag, this, &CDisplayWidget::onOpenVideoByDrag);
    connect(this, &CDisplayWidget::showPtzWidget, g, &CVideoWnd::showPtzWidget);
    connect(g, &CVideoWnd::sig_DoubleClickChangedStreamType, this, &CDisplayWidget::onDoubleClickChangedStreamType);
}

int CDisplayWidget::windowOfCell(void *cell) const
{
    const int index = m_grid->GetWndIndex(cell);
    return index < 0 ? -1 : m_base + index;
}

// ---- operations ------------------------------------------------------------------

long CDisplayWidget::getWndVideoInfo(int index) const { return m_grid->GetWndVideoInfo(m_grid->GetWnd(index)); }

void CDisplayWidget::setRecordState(int index, bool on) { m_grid->SetWndBtnState(m_grid->GetWnd(index), BtnEx_Record, on); }

void CDisplayWidget::activeNextWnd(bool next) { m_grid->ActiveNext(next); }

bool CDisplayWidget::isActiveWndPlaying() const { return m_grid->IsActiveWndPlaying(); }

bool CDisplayWidget::isChannelPlaying(long deviceId, int channel) const
{
    return m_grid->IsChannelPlaying(deviceId, channel);
}

void CDisplayWidget::setActiveWndNo(int window) { m_grid->SetActiveWnd(window - m_base); }

void CDisplayWidget::setRegionOutline(int window, int x, int y, int width, int height)
{
    if (width == 0 || height == 0) {
        clearOutline(window);
        return;
    }
    if (window < 0 || window >= kOutlineWindows)
        return;
    QMutexLocker lock(&m_drawMutex);
    m_draw.outlines.insert(window, QRect(x, y, width, height));
    m_draw.outlineFlags[size_t(window)] = true;
}

bool CDisplayWidget::hasRegionOutline(int window) const
{
    QMutexLocker lock(&m_drawMutex);
    return window >= 0 && window < kOutlineWindows && m_draw.outlineFlags[size_t(window)];
}

void CDisplayWidget::clearOutline(int window)
{
    if (window < 0 || window >= kOutlineWindows)
        return;
    QMutexLocker lock(&m_drawMutex);
    m_draw.outlineFlags[size_t(window)] = false;
}

void CDisplayWidget::clearAllOutlines()
{
    QMutexLocker lock(&m_drawMutex);
    m_draw.outlineFlags.fill(false);
}

void CDisplayWidget::setFishEyeInfo(int window, int visible, int mode)
{
    m_grid->SetWndFishEyeInfo(m_grid->GetWnd(window - m_base), visible != 0, mode);
}

// ---- slots -----------------------------------------------------------------------

void CDisplayWidget::onShowFullScreen(bool on)
{
    if (on) {
        QScreen *screen = (m_parent ? m_parent : this)->screen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, kFullSize, kFullSize);
        m_grid->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
        m_grid->setMaximumSize(area.size());
        m_grid->move(area.topLeft());
        m_grid->showMaximized();
        m_grid->raise();
        FancyMessageBox::showMessage(tr("Press the key 'ESC' to exit the full screen"));
        return;
    }
    m_grid->setWindowFlags(Qt::Widget);
    m_grid->setMaximumSize(kFullSize, kFullSize);
    m_grid->show();
}

void CDisplayWidget::onOpenVideoByDrag(void *cell, long deviceId, int channel)
{
    const int window = windowOfCell(cell);
    if (window >= 0)
        emit openVideoByDrag(deviceId, channel, window);
}

void CDisplayWidget::OnChangeFishMode(void *cell, int mode)
{
    const int window = windowOfCell(cell);
    if (window >= 0)
        emit changeFishMode(window, mode);
}

void CDisplayWidget::onSetRender(int window, bool on)
{
    CGlobalLogic::Instance()->setPlayRenderStatus(window, -1, on ? 1 : 0);
}

void CDisplayWidget::hideFunctionTool(bool hide)
{
    m_grid->SetFunctionHidden(hide);
    for (int index = 0; index < kMaxWindows; ++index)
        m_grid->SetWndStatus(m_grid->GetWnd(index), hide ? 2 : 0);
}

bool CDisplayWidget::isWindowCount(int count) { return count >= 1 && count <= kMaxWindows; }

void CDisplayWidget::setWindowMode(int count)
{
    // Another count would bind window numbers of the next page's band.
    if (!isWindowCount(count)) {
        qWarning() << "window count" << count << "refused, layout kept";
        return;
    }
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    gateway->setPlayRenderStatus(m_base, m_base + count, 1);
    gateway->setPlayRenderStatus(m_base + count, m_base + kMaxWindows, 0);
    m_grid->SetShowWndNum(count);
    for (int window = m_base + qMax(0, m_boundWindows); window < m_base + count; ++window)
        bindWindow(window);
    watchCellFrames();
    refreshDrawSnapshot();
}

int CDisplayWidget::getWindowMode() const { return m_grid->GetShowWndNum(0); }

void CDisplayWidget::onOpenVideo(int window, long info)
{
    void *cell = m_grid->GetWnd(window - m_base);
    if (!cell)
        return;
    m_grid->SetWndStatus(cell, 1);
    m_grid->ResetWnd(cell);
    m_grid->SetWndVideoInfo(cell, info);
    m_grid->ShowWndMessage(cell, QString());
}

void CDisplayWidget::showOpenError(int window, const QString &text)
{
    if (void *cell = m_grid->GetWnd(window - m_base))
        m_grid->ShowWndMessage(cell, text);
}

QString CDisplayWidget::openError(int window) const
{
    CVideoWidget *cell = m_grid->cellAt(window - m_base);
    return cell ? cell->surface()->messageText() : QString();
}

void CDisplayWidget::showPlaybackPicture(int window, const QString &path)
{
    CVideoWidget *cell = m_grid->cellAt(window - m_base);
    if (!cell)
        return;
    m_grid->SetWndStatus(cell->handle(), 3);
    m_grid->ResetWnd(cell->handle());
    cell->setPicturePath(path);
}

void CDisplayWidget::onCloseVideo(int window)
{
    QThread::msleep(1);
    CVideoWidget *cell = m_grid->cellAt(window - m_base);
    if (!cell)
        return;
    void *handle = cell->handle();
    m_grid->SetWndStatus(handle, 0);
    m_grid->UpdateWnd(handle);
    m_grid->SetWndTitle(handle, QString());
    m_grid->ResetWnd(handle);
    m_grid->SetWndVideoInfo(handle, 0);
    m_grid->SetWndSound(handle, false);
    m_grid->SetColorValue(kColourDefault, kColourDefault, kColourDefault, kColourDefault);
}

void CDisplayWidget::onVideoOpration(void *cell, Btn_Type_EX button)
{
    const int window = windowOfCell(cell);
    if (window < 0)
        return;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    switch (button) {
    case BtnEx_Stop:
        emit stopVideo(window);
        clearOutline(window);
        break;
    case BtnEx_Record: recordButtonClicked(cell, window); break;
    case BtnEx_Capture: gateway->captureByWnd(window, 0, nullptr); break;
    case BtnEx_Audio: gateway->switchSound(window); break;
    default: break;
    }
}

void CDisplayWidget::recordButtonClicked(void *cell, int window)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    // Without a disk nothing can record: switching the window on would only
    // make it start by itself once a disk is set.
    if (!gateway->isRecordSwitchedOn(window) && !hasRecordDisk()) {
        m_grid->SetWndBtnState(cell, BtnEx_Record, false);
        const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                                 tr("No disk has been set yet, go to set?"), tr("Yes"), tr("No"));
        if (answer == 0)
            emit gotoFunctionWidget(kRecordSettingsPage);
        return;
    }
    gateway->switchRecord(window);
    // The button shows the switch, whatever the click did to it.
    m_grid->SetWndBtnState(cell, BtnEx_Record, gateway->isRecordSwitchedOn(window));
}

bool CDisplayWidget::hasRecordDisk()
{
    RecordSettingsInfo settings;
    CGlobalLogic::Instance()->getRecordSettings(&settings);
    return !settings.Disks.empty();
}

void CDisplayWidget::onColorChanged(int brightness, int contrast, int saturation, int hue)
{
    Tavrin_ColorInfo colour;
    colour.Brightness = brightness;
    colour.Contrast = contrast;
    colour.Saturation = saturation;
    colour.Hue = hue;
    CGlobalLogic::Instance()->setColorInfo(m_base + m_grid->GetActiveIndex(), &colour);
}

void CDisplayWidget::onActiveWnd(int index)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    Tavrin_ColorInfo colour;
    colour.Brightness = colour.Contrast = colour.Saturation = colour.Hue = kColourDefault;
    gateway->getColorInfo(m_base + index, &colour);
    m_grid->SetColorValue(colour.Brightness, colour.Contrast, colour.Saturation, colour.Hue);
    setRecordState(index, gateway->isRecordSwitchedOn(m_base + index));
    m_grid->SetActiveWnd(index);
}

void CDisplayWidget::onSoundWndChanged(void *previous, void *current)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (previous && m_grid->GetWndSound(previous))
        gateway->closeSound(windowOfCell(previous));
    if (current && m_grid->GetWndSound(current))
        gateway->openSound(windowOfCell(current));
}

QMenu *CDisplayWidget::createContextMenu(void *cell)
{
    auto *menu = new QMenu(this);
    // "Shows video" is the cell's playing state: a local file or a previewed
    // picture plays with no channel identity.
    bool anyPlaying = false;
    for (int index = 0; index < m_grid->createdCells(); ++index) {
        const CVideoWidget *shown = m_grid->cellAt(index);
        anyPlaying = anyPlaying || (shown && shown->isPlaying());
    }
    if (m_mode == ModeLive && anyPlaying)
        menu->addAction(tr("Close All Video"))->setData(MenuCloseAll);
    CVideoWidget *clicked = m_grid->cell(cell);
    if (clicked && clicked->isPlaying()) {
        menu->addAction(tr("Close Video"))->setData(MenuCloseVideo);
        QAction *zoom = menu->addAction(tr("Digital Zoom"));
        zoom->setData(MenuDigitalZoom);
        zoom->setCheckable(true);
        zoom->setChecked(clicked->isZoomMode());
        if (m_base == kPlaybackBase) {
            QAction *audio = menu->addAction(tr("Audio"));
            audio->setData(MenuAudio);
            audio->setCheckable(true);
            audio->setChecked(clicked->audioOn());
        }
    }
    connect(menu, &QMenu::triggered, this, &CDisplayWidget::onMenuTriggered);
    return menu;
}

void CDisplayWidget::onMouseRightClicked(void *cell)
{
    QMenu *menu = createContextMenu(cell);
    if (!menu->isEmpty())
        menu->exec(QCursor::pos());
    menu->deleteLater();
}

void CDisplayWidget::onMenuTriggered(QAction *action)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    const int active = m_grid->GetActiveIndex();
    void *activeCell = m_grid->GetActiveWnd();
    switch (action->data().toInt()) {
    case MenuCloseVideo:
        if (m_mode == ModeLive)
            gateway->stopPreviewByWnd(m_base + active);
        else
            emit stop();
        break;
    case MenuCloseAll:
        closeAllVideo();
        clearAllOutlines();
        break;
    case MenuDigitalZoom:
        m_grid->SetWndZoomMode(activeCell, action->isChecked() ? 2 : 0);
        if (!action->isChecked()) {
            gateway->displayRegion(m_base + active, 0, 0, kRegionScale, kRegionScale, 0, 0, false);
            if (CVideoWidget *c = m_grid->cell(activeCell))
                c->setZoomRect(QRect());
        }
        break;
    case MenuAudio:
        m_grid->SetWndSound(activeCell, action->isChecked());
        if (action->isChecked())
            gateway->openSound(m_base + active);
        else
            gateway->closeSound(m_base + active);
        break;
    default: break;
    }
}

void CDisplayWidget::closeAllVideo()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    for (int index = 0; index < m_grid->createdCells(); ++index)
        gateway->stopPreviewByWnd(m_base + index);
}

void CDisplayWidget::slot_RectanglePoint(void *cell, QPoint start, QPoint end)
{
    QWidget *frame = QWidget::find(WId(nativeHandle(cell)));
    if (!frame)
        return;
    if (!m_rubberBand || m_rubberBand->parentWidget() != frame) {
        delete m_rubberBand;
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, frame);
        QPalette palette = m_rubberBand->palette();
        palette.setColor(QPalette::Highlight, QColor(255, 0, 0));
        m_rubberBand->setPalette(palette);
    }
    const QRect band = QRect(start, end).normalized();
    if (start == end || band.width() <= 1 || band.height() <= 1) {
        m_rubberBand->hide();
        return;
    }
    m_rubberBand->setGeometry(band);
    m_rubberBand->show();
}

// Maps a selection in widget coordinates to the 8192-unit frame, inside the
// rectangle already zoomed to when there is one.
QRect CDisplayWidget::zoomSelection(QPoint start, QPoint end, const QRect &zoom, const QRect &widget)
{
    const QRect r(QPoint(qMin(start.x(), end.x()), qMin(start.y(), end.y())),
                  QPoint(qMax(start.x(), end.x()), qMax(start.y(), end.y())));
    int left, top, right, bottom;
    if (zoom.width() != 0 && zoom.height() != 0 && !zoom.isNull()) {
        left = zoom.left() + r.left() * zoom.width() / widget.width();
        right = left + zoom.width() * r.width() / widget.width();
        top = zoom.top() + r.top() * zoom.height() / widget.height();
        bottom = top + zoom.height() * r.height() / widget.height();
    } else {
        left = r.left() * kRegionScale / widget.width();
        right = r.right() * kRegionScale / widget.width();
        top = r.top() * kRegionScale / widget.height();
        bottom = r.bottom() * kRegionScale / widget.height();
    }
    if (left >= right || top >= bottom)
        return QRect(QPoint(0, 0), QPoint(kRegionScale, kRegionScale));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void CDisplayWidget::slot_SelectRegion(void *cell, QPoint start, QPoint end, int frameWidth, int frameHeight)
{
    CVideoWidget *c = m_grid->cell(cell);
    QWidget *owner = QWidget::find(WId(nativeHandle(cell)));
    if (!c || !owner || owner->width() <= 0 || owner->height() <= 0)
        return;
    const QRect region = zoomSelection(start, end, c->zoomRect(), owner->rect());
    if (!CGlobalLogic::Instance()->displayRegion(windowOfCell(cell), region.left(), region.top(), region.right(),
                                                 region.bottom(), frameWidth, frameHeight, true))
        return;
    c->setZoomRect(region);
}

void CDisplayWidget::slot_PtzClicked()
{
    if (CGlobalLogic::Instance()->getUserPower(2) != 0)
        emit showPtzWidget(true);
    else
        FancyMessageBox::showMessage(tr("No Power!"));
}

void CDisplayWidget::onDoubleClickChangedStreamType(void *cell, int showMode)
{
    const int stream = (showMode == 2 || showMode == 1) ? 0 : 1;
    const int window = windowOfCell(cell);
    if (window < 0)
        return;
    long deviceId = 0;
    int channel = 0;
    const int found = CGlobalLogic::Instance()->getWndChannelInfo(window, &deviceId, &channel);
    qCDebug(lcLiveView) << "nWndNo" << window << "lDeviceID" << deviceId << "nChannel" << channel;
    // An idle cell names no channel: reopening would bind device 0.
    if (found == 1)
        emit changeStream(deviceId, channel, stream, 1);
}

bool CDisplayWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && m_grid->isWindow()
        && m_grid->isMaximized()) {
        onShowFullScreen(false);
        emit setWndModeNum();
    }
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
        if (watched != m_grid)
            refreshDrawSnapshot();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- per-frame drawing -----------------------------------------------------------

void CDisplayWidget::watchCellFrames()
{
    for (int index = 0; index < m_grid->createdCells(); ++index) {
        if (CVideoWidget *c = m_grid->cellAt(index))
            c->surface()->videoFrame()->installEventFilter(this);
    }
}

void CDisplayWidget::refreshDrawSnapshot()
{
    QHash<uintptr_t, QSize> byHandle;
    QVector<QSize> byIndex(kMaxWindows);
    for (int index = 0; index < m_grid->createdCells() && index < kMaxWindows; ++index) {
        CVideoWidget *c = m_grid->cellAt(index);
        if (!c)
            continue;
        const QSize size = m_grid->GetWndRect(c->handle(), nullptr).size();
        byHandle.insert(nativeHandle(c->handle()), size);
        byIndex[index] = size;
    }
    QMutexLocker lock(&m_drawMutex);
    m_draw.sizeByHandle = std::move(byHandle);
    m_draw.sizeByIndex = std::move(byIndex);
}

void CDisplayWidget::displayDrawCallback(int window, CDrawContext *context, uintptr_t handle, int width, int height,
                                         int frameRate, int bitRateKbps, void *userData)
{
    auto *display = static_cast<CDisplayWidget *>(userData);
    std::shared_lock lock(g_liveDisplaysLock);
    if (display && g_liveDisplays.contains(display))
        display->drawFrameInfo(window, context, handle, width, height, frameRate, bitRateKbps);
}

QSize CDisplayWidget::paintSpace(const QPaintDevice *device, const QSize &fallback)
{
    if (!device || device->width() <= 0 || device->height() <= 0)
        return fallback;
    const qreal ratio = device->devicePixelRatioF();
    return QSize(qRound(device->width() / ratio), qRound(device->height() / ratio));
}

int CDisplayWidget::drawFrameInfo(int window, CDrawContext *context, uintptr_t handle, int width, int height,
                                  int frameRate, int bitRateKbps)
{
    if (window < 0 || width <= 0 || height <= 0 || !context)
        return 0;
    QSize area;
    bool outlined = false;
    QRect outline;
    {
        QMutexLocker lock(&m_drawMutex);
        area = m_draw.sizeByHandle.value(handle);
        const int index = window - m_base;
        if (area.isEmpty() && index >= 0 && index < m_draw.sizeByIndex.size())
            area = m_draw.sizeByIndex.at(index);
        if (window < kOutlineWindows && m_draw.outlineFlags[size_t(window)] && m_draw.outlines.contains(window)) {
            outlined = true;
            outline = m_draw.outlines.value(window);
        }
    }
    if (area.isEmpty())
        return 0;
    const bool rateText = m_mode == ModeLive && CMainIni::getShowBitRate();
    // Most frames get neither: their picture is left as it is, with no
    // painter begun and ended on it.
    QPainter *painter = outlined || rateText ? context->painter() : nullptr;
    if (!painter)
        return 1;
    // The player draws on a picture of the window's size in device pixels:
    // on a scaled screen that is larger than the cell's logical size.
    const QSize space = paintSpace(context->device(), area);
    painter->save();
    if (outlined)
        drawOutline(painter, space, outline);
    if (rateText)
        drawRateText(painter, space, area, frameRate, bitRateKbps);
    painter->restore();
    return 1;
}

void CDisplayWidget::drawOutline(QPainter *painter, QSize space, const QRect &outline) const
{
    const qint64 w = space.width();
    const qint64 h = space.height();
    const int left = int(w * outline.x() / kRegionScale);
    const int top = int(h * outline.y() / kRegionScale);
    const int right = int(w * (qint64(outline.x()) + outline.width()) / kRegionScale);
    const int bottom = int(h * (qint64(outline.y()) + outline.height()) / kRegionScale);
    painter->setPen(m_greenPen);
    painter->drawLine(left, top, right, top);
    painter->drawLine(right, top, right, bottom);
    painter->drawLine(right, bottom, left, bottom);
    painter->drawLine(left, bottom, left, top);
}

void CDisplayWidget::drawRateText(QPainter *painter, QSize space, QSize area, int frameRate, int bitRateKbps) const
{
    const QString text = QStringLiteral("%1:%2FPS,%3:%4Mb/s")
                             .arg(tr("Frame Rate"))
                             .arg(unsigned(frameRate))
                             .arg(tr("Bit Rate"))
                             .arg(QString::number(bitRateKbps / 1024.0, 'g', 3))
                             .left(kMaxRateText);
    if (text.isEmpty())
        return;
    // The text keeps its size on the screen.
    painter->scale(qreal(space.width()) / area.width(), qreal(space.height()) / area.height());
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QColor(0, 255, 0));
    painter->drawText(QRect(0, 0, 10 * int(text.size()), 20), kTextFlags, text);
}
