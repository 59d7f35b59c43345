#pragma once

#include "VideoCellTypes.h"

#include <QFrame>
#include <QPoint>
#include <QRect>

class QHBoxLayout;
class QLabel;
class QSubWidget;
class QVBoxLayout;

// The base of every video cell: builds the cell's frame, title bar text and
// video surface, gives the cell its identity (the native handle of the
// surface's video frame), draws the active or inactive border and turns the
// surface's events into cell signals that carry that handle.
class CVideoWidget : public QFrame
{
    Q_OBJECT
public:
    CVideoWidget(QWidget *parent, int index, int titleStyle, int cellMode);

    void *handle() const { return m_handle; }
    int index() const { return m_index; }
    int cellMode() const { return m_cellMode; }
    bool isActive() const { return m_active; }
    QSubWidget *surface() const { return m_surface; }
    QWidget *titleBar() const { return m_titleBar; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QString titleText() const;

    // Device ID in the low 24 bits, channel in the high 8; 0 while idle.
    void setVideoInfo(quint32 info) { m_videoInfo = info; }
    quint32 videoInfo() const { return m_videoInfo; }
    void setAudioOn(bool on) { m_audioOn = on; }
    bool audioOn() const { return m_audioOn; }

    void emitResetWnd() { emit sig_resetWnd(); }
    void emitSetBtnCheck(Btn_Type_EX type, bool on) { emit sig_setBtnCheck(type, on); }
    void emitWndMesInfo(WndMessage_type type, int value, const QString &text) { emit sig_wndMesInfo(type, value, text); }

    void setWndStatus(int status);
    void setKeepProportion(bool keep);
    void setDisplayRatio(double ratio);
    void setVideoRatio(double ratio);
    void setFollowVideoRatio(bool follow);
    void setZoomMode(int mode);
    void updateSurface();
    bool isPlaying() const;
    bool isZoomMode() const;
    bool isFloating() const;
    QRect videoGeometry(QPoint *globalTopLeft) const;
    void setZoomRect(const QRect &rect);
    QRect zoomRect() const;
    void moveAnyBar();
    bool setPicturePath(const QString &path);
    void showPicture(const QString &path);
    void clearPicture();
    bool setOverlayPicture(const QString &textA, const QString &path, const QString &textB, int show);

    virtual void OnActive(bool active, bool second);
    virtual void setSubAcceptDrops(bool accept);
    virtual void installSubEventFilter(QObject *filter);
    virtual void setFishEyeInfo(bool visible, int mode);
    virtual void setProportionIndex(int index);
    virtual void setTitleText(const QString &text);

signals:
    void hideFunction(bool hide);
    void sig_colorBtnClicked();
    void sig_ptzBtnClicked();
    void sig_activWnd(void *wnd);
    void sig_OnMouseRightBtnClick(void *wnd);
    void sig_OnBtnClick(void *wnd, Btn_Type_EX button);
    void sig_dbWndclick(void *wnd);
    void sig_setBtnCheck(Btn_Type_EX type, bool on);
    void sig_resetWnd();
    void sig_wndMesInfo(WndMessage_type type, int value, QString text);
    void sig_sendPtzCommand(void *wnd, int zone, int stop);
    void sig_RectanglePoint(void *wnd, QPoint start, QPoint end);
    void sig_ChangeProtortion(void *wnd, int choice);
    void floatingChanged(void *wnd, bool floating);
    void sig_ChangeFishMode(void *wnd, int mode);
    void sig_openVideoByDrag(void *wnd, long deviceId, int channel);

public slots:
    void setSubFloating(bool floating);
    void slot_onMousePress(QSubWidget *surface);
    void slot_OnMouseRightClick();
    void slot_dbVideoWidget();
    void slot_sendPtzCommand(int zone, int stop);
    void slot_RectanglePoint(QPoint start, QPoint end);
    void slot_OnFloatingChanged(bool floating);
    void slot_OnChangeProtortion(int choice);
    void slot_OnChangeFishMode(int mode);
    void slot_OnOpenVideoByDrag(long deviceId, int channel);
    virtual void slot_setBtnCheck(Btn_Type_EX type, bool on);
    virtual void slot_resetWnd();
    virtual void slot_wndMesInfo(WndMessage_type type, int value, QString text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Puts the surface back into its layout unless it floats.
    void dockSurface();

    QHBoxLayout *m_titleLayout;
    bool m_skipActivation = false;

private:
    void connectToGrid(QWidget *grid);

    QSubWidget *m_surface;
    QVBoxLayout *m_mainLayout;
    QVBoxLayout *m_surfaceLayout;
    QWidget *m_titleBar;
    QLabel *m_titleLabel;
    int m_index;
    int m_cellMode;
    bool m_active = false;
    bool m_audioOn = false;
    void *m_handle = nullptr;
    quint32 m_videoInfo = 0;
};
