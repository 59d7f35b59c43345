#pragma once

#include <QDateTime>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>

class CVideoFrame;
class CVRToolWidget;
class QToolButton;

// The interactive surface of a video cell. It carries the native video frame
// the core library paints into, the cell's title bar, a small picture frame
// and the fisheye tools, and turns mouse input into the requests of the
// video area: activation, menu, maximise, PTZ movement by cursor zones,
// rectangle selection for digital zoom and fisheye touch events.
class QSubWidget : public QFrame
{
    Q_OBJECT
public:
    // Argument of SetWndStatus.
    enum SurfaceStatus { StatusIdle = 0, StatusVideo = 1, StatusFullArea = 2, StatusPicture = 3 };
    // Argument of setMouseMode; any value other than 0 and 1 selects rectangles.
    enum MouseMode { MouseNone = 0, MousePtz = 1, MouseZoom = 2 };
    // First value of sig_sendPtzCommand.
    enum PtzZone {
        ZoneCentre = 0, ZoneUp, ZoneDown, ZoneLeft, ZoneRight,
        ZoneLeftUp, ZoneLeftDown, ZoneRightUp, ZoneRightDown
    };
    // First value of sig_vrMouseEventType.
    enum VrMouseEvent { VrPress = 0, VrRelease, VrMove, VrFling, VrWheel };
    static constexpr int TitleBarHeight = 20;
    static constexpr int CompactFrameWidth = 240; // narrower frames get small fisheye tools

    QSubWidget(QWidget *parent, int windowIndex);
    ~QSubWidget() override;

    void setMouseMode(int mode);
    void resetMouseMode();
    void setKeepProportion(bool keep);
    void setDisplayRatio(double ratio);
    void setFollowVideoRatio(bool follow);
    void setVideoRatio(double ratio);
    void setZoomRect(const QRect &rect) { m_zoomRect = rect; }
    QRect zoomRect() const { return m_zoomRect; }
    void setMessageText(const QString &text);
    QString messageText() const { return m_message; }
    QRect videoGeometry(QPoint *globalTopLeft) const;
    bool setFramePicture(const QString &path);
    bool setOverlayPicture(const QString &textA, const QString &path, const QString &textB, int show);
    void showPicture(const QString &path);
    void clearPicture();
    void setBackgroundImage(QImage *image) { m_background = image; }
    void setCellKind(int kind) { m_cellKind = kind; }

    int wndIndex() const { return m_windowIndex; }
    WId videoHandle() const { return m_videoHandle; }
    bool isPlaying() const { return m_playing; }
    bool isZoomMode() const { return m_zoomMode; }
    bool isPtzMode() const { return m_ptzMode; }
    bool isFloating() const { return m_floating; }
    bool isFullArea() const { return m_fullArea; }
    bool isActive() const { return m_active; }
    int currentZone() const { return m_currentZone; }
    int fisheyeKind() const { return m_fisheyeKind; }
    CVideoFrame *videoFrame() const { return m_videoFrame; }
    CVideoFrame *pictureFrame() const { return m_pictureFrame; }
    QWidget *titleBar() const { return m_titleBar; }
    QToolButton *fisheyeButton() const { return m_fisheyeButton; }
    CVRToolWidget *fisheyePalette() const { return m_fisheyePalette; }
    QPoint videoOffset() const { return m_videoOffset; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void action(QSubWidget *surface);
    void floatingChanged(bool floating);
    void sig_openVideoByDrag(long deviceId, int channel);
    void sig_rightBtnClick();
    void DoubleClickVideoWidget(int windowIndex);
    void sig_sendPtzCommand(int zone, int stop);
    void sig_RectanglePoint(void *wnd, QPoint start, QPoint end);
    void sig_selectRegion(void *wnd, QPoint start, QPoint end, int width, int height);
    void sig_mouseMovePoint();
    void sig_setText(QString text);
    void sig_setVRMountAndShapeType(int mount, int shape);
    void sig_vrMouseEventType(int type, int x, int y, int value);

public slots:
    void setFloating(bool on);
    void setActive(bool active, bool second = false);
    void SetWndStatus(int status);
    void onTimeOut();
    void onBtnVRTool(bool checked);
    void onSetVRFishType(int kind, int mount, int shape);
    void onOpenVideoByDrag(long deviceId, int channel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void layoutVideoFrame();
    void placeFrame(const QRect &geometry);
    void sizeFisheyeTools();
    void placeFisheyeTools(bool button, bool palette);
    void createFisheyeButton();
    void createFisheyePalette(int kind, int mount, int shape);
    void removeFisheyeTools();
    int zoneAt(const QPoint &pos) const;
    void setZoneCursor(int zone);
    void movePtz(const QPoint &pos);
    void moveRectangle(const QPoint &pos);
    bool endRectangle();
    QPoint toFrame(const QPoint &surfacePoint) const;
    bool insideFrame(const QPoint &framePoint) const;
    void fisheyePress(const QPoint &surfacePoint);
    void fisheyeMove(const QPoint &surfacePoint);
    void fisheyeRelease(const QPoint &surfacePoint);

    QString m_message;
    QImage *m_pictureHolder = nullptr;
    QImage *m_background = nullptr;
    bool m_fullArea = false;
    CVideoFrame *m_videoFrame;
    CVideoFrame *m_pictureFrame = nullptr;
    bool m_floating = false;
    bool m_keepProportion = false;
    int m_rubberTimer = 0;
    QTimer m_hideTimer;
    int m_windowIndex;
    WId m_videoHandle = 0;
    bool m_ptzMode = false;
    bool m_zoomMode = false;
    QRect m_zoomRect;
    bool m_leftDown = false;
    int m_centreX = 0;
    int m_centreY = 0;
    int m_deadX = 0;
    int m_deadY = 0;
    bool m_active = false;
    int m_currentZone = ZoneCentre;
    int m_runningZone = ZoneCentre;
    bool m_playing = false;
    double m_displayRatio = 0.0;
    double m_videoRatio = 4.0 / 3.0;
    bool m_followVideoRatio = false;
    QPoint m_rectEnd;
    QPoint m_pressPoint;
    QWidget *m_titleBar = nullptr;
    QToolButton *m_fisheyeButton = nullptr;
    CVRToolWidget *m_fisheyePalette = nullptr;
    QPoint m_videoOffset;
    int m_cellKind = 0;
    int m_fisheyeKind = 0;
    QDateTime m_pressTime;
};
