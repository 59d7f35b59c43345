#pragma once

#include "VideoCellTypes.h"

#include <QHash>
#include <QMutex>
#include <QPen>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <QWidget>
#include <array>

class CDrawContext;
#include <cstdint>

class CVideoWnd;
class QAction;
class QMenu;
class QPainter;
class QRubberBand;

// The video area of the live-view and playback pages: one grid whose cells
// are bound to the core library's play windows base .. base + 63. It turns
// window indices into global window numbers, reacts to the cells' buttons,
// offers the cell menu, full screen and digital zoom and, for live view,
// draws the rate text and region outlines over each decoded frame.
class CDisplayWidget : public QWidget
{
    Q_OBJECT
public:
    enum Mode { ModeLive = 0, ModePlayback = 2 };
    static constexpr int kMaxWindows = 64;
    static constexpr int kOutlineWindows = 256;
    static constexpr int kRegionScale = 8192;
    static constexpr int kRecordSettingsPage = 8;

    CDisplayWidget(QWidget *parent, int mode, int base, int count);
    // The layouts a display can show: 1 to 64 windows.
    static bool isWindowCount(int count);
    ~CDisplayWidget() override;

    CVideoWnd *grid() const { return m_grid; }
    int base() const { return m_base; }
    int mode() const { return m_mode; }
    int boundWindows() const { return m_boundWindows; }

    long getWndVideoInfo(int index) const;
    void setRecordState(int index, bool on);
    void activeNextWnd(bool next);
    bool isActiveWndPlaying() const;
    bool isChannelPlaying(long deviceId, int channel) const;
    void setActiveWndNo(int window);
    void setRegionOutline(int window, int x, int y, int width, int height);
    bool hasRegionOutline(int window) const;
    void setFishEyeInfo(int window, int visible, int mode);
    // Why the last open of window brought no video, shown in its cell until
    // video comes; an empty text clears it.
    void showOpenError(int window, const QString &text);
    QString openError(int window) const;

    // The zoom region, in 1/8192 units of the frame, for a selection dragged
    // between two corners on a cell of the given widget rectangle; zoom: the
    // cell's current region (empty when not zoomed).
    static QRect zoomSelection(QPoint start, QPoint end, const QRect &zoom, const QRect &widget);

    // The cell menu for a right click on that cell; the caller owns it.
    QMenu *createContextMenu(void *cell);

    // Draws the outline and the rate text of window over one frame; 1 when
    // the frame belongs to a known cell. Safe on the decode threads: it reads
    // only the drawing snapshot. A frame with neither to draw begins no
    // painter on the context.
    int drawFrameInfo(int window, CDrawContext *context, uintptr_t handle, int width, int height, int frameRate,
                      int bitRateKbps);
    static void displayDrawCallback(int window, CDrawContext *context, uintptr_t handle, int width, int height,
                                    int frameRate, int bitRateKbps, void *userData);

signals:
    void changeWindowMode(int count);
    void maximizeWindow(bool on);
    void activeWnd(int index);
    void capture(int window);
    void startRecord(int window);
    void stopRecord(int window);
    void openSound(int window);
    void closeSound(int window);
    void stopVideo(int window);
    void stop();
    void ptzControl(int code, int value);
    void cruiseControl(int code, int cruise, int preset, int seconds);
    void changeRealResolution(int window, int width, int height);
    void videoProportionChanged(int window, bool original);
    void gotoFunctionWidget(int pageId);
    void showPtzWidget(bool show);
    void setWndModeNum();
    void stopAlarmLink(int window);
    void changeFishMode(int window, int mode);
    void changeStream(long deviceId, int channel, int stream, int source);
    void openVideoByDrag(long deviceId, int channel, int window);

public slots:
    void onShowFullScreen(bool on);
    void onOpenVideoByDrag(void *cell, long deviceId, int channel);
    void OnChangeFishMode(void *cell, int mode);
    void onSetRender(int window, bool on);
    void hideFunctionTool(bool hide);
    void setWindowMode(int count);
    int getWindowMode() const;
    void onOpenVideo(int window, long info);
    void showPlaybackPicture(int window, const QString &path);
    void onCloseVideo(int window);
    void onVideoOpration(void *cell, Btn_Type_EX button);
    void onColorChanged(int brightness, int contrast, int saturation, int hue);
    void onActiveWnd(int index);
    void onSoundWndChanged(void *previous, void *current);
    void onMouseRightClicked(void *cell);
    void onMenuTriggered(QAction *action);
    void closeAllVideo();
    void slot_RectanglePoint(void *cell, QPoint start, QPoint end);
    void slot_SelectRegion(void *cell, QPoint start, QPoint end, int frameWidth, int frameHeight);
    void slot_PtzClicked();
    void onDoubleClickChangedStreamType(void *cell, int showMode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the decode threads may read, copied from the grid in the GUI thread.
    struct DrawSnapshot
    {
        QHash<uintptr_t, QSize> sizeByHandle;
        QVector<QSize> sizeByIndex;
        std::array<bool, kOutlineWindows> outlineFlags{};
        QHash<int, QRect> outlines;
    };

    void bindWindow(int window);
    void connectGrid();
    void refreshDrawSnapshot();
    void watchCellFrames();
    void clearOutline(int window);
    void clearAllOutlines();
    bool isOwnIndex(int index) const { return index >= 0 && index < kMaxWindows; }
    int windowOfCell(void *cell) const;
    void recordButtonClicked(void *cell, int window);
    static bool hasRecordDisk();
    // The size a frame is painted in (device pixels of the player's
    // picture); fallback without a device.
    static QSize paintSpace(const QPaintDevice *device, const QSize &fallback);
    void drawOutline(QPainter *painter, QSize space, const QRect &outline) const;
    void drawRateText(QPainter *painter, QSize space, QSize area, int frameRate, int bitRateKbps) const;

    CVideoWnd *m_grid = nullptr;
    QWidget *m_parent;
    int m_base;
    int m_mode = ModeLive;
    int m_boundWindows = 0;
    QPen m_redPen;
    QPen m_greenPen;
    QPen m_yellowPen;
    QPen m_bluePen;
    QPointer<QRubberBand> m_rubberBand;
    mutable QMutex m_drawMutex;
    DrawSnapshot m_draw;
};
