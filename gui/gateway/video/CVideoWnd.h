#pragma once

#include "VideoCellTypes.h"

#include <QFrame>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>

class CColorControlWidget;
class CPtzCtrlPanel;
class CVideoWidget;
class CVideoWindow;
class QStackedWidget;

// The grid of video cells every video area is built on. It makes its cells
// through a factory chosen by the cell mode, lays them out by the split
// table, keeps the active cell, relays the cells' signals under one set of
// grid signals and owns the PTZ and colour panels. A cell's native video
// handle is its identity in every operation.
class CVideoWnd : public QFrame
{
    Q_OBJECT
public:
    // Cell modes: the class the factory makes.
    enum CellMode { ModeLive = 0, ModePlayback = 2, ModeDecoder = 3, ModePreview = 4, ModeLiveAlt = 5, ModeTour = 6 };
    static constexpr int MaxShowCount = 64;

    explicit CVideoWnd(QWidget *parent = nullptr);

    void SetCellEventFilter(QWidget *filter) { m_cellFilter = filter; }
    void Init(int cellMode, int maxCells, int titleStyle);

    void *GetWnd(int index) const;
    void *GetWndAt(int index) const { return GetWnd(index); }
    int GetWndIndex(void *wnd) const;
    void *GetActiveWnd() const { return m_activeHandle; }
    int GetActiveIndex() const;
    bool IsActiveWndPlaying() const;
    bool IsChannelPlaying(long deviceId, int channel) const;
    void SetWndStatus(void *wnd, int status);
    void SetWndVideoInfo(void *wnd, long info);
    long GetWndVideoInfo(void *wnd) const;
    void SetWndTitle(void *wnd, const QString &title);
    void ShowWndMessage(void *wnd, const QString &text);
    void SetWndSound(void *wnd, bool on);
    bool GetWndSound(void *wnd) const;
    void SetWndBtnState(void *wnd, Btn_Type_EX type, bool on);
    void UpdateWnd(void *wnd);
    void ResetWnd(void *wnd);
    void SetVideoProportion(bool keep);
    void SetColorValue(int brightness, int contrast, int saturation, int hue);
    QRect GetWndRect(void *wnd, QPoint *topLeft) const;
    QRect GetWndRectAt(int index, QPoint *topLeft) const;
    void SetWndZoomMode(void *wnd, int mode);
    void SetWndFishEyeInfo(void *wnd, bool visible, int mode);
    void SetWndAspect(void *wnd, double ratio);
    void SetWndKeepRealAspect(void *wnd, bool on);
    QMap<void *, CVideoWidget *> GetWndMap() const { return m_cellMap; }
    int GetShowWndNum(int page) const;
    void SetFunctionHidden(bool hide);

    // Operations no part of the system calls yet.
    int pageCount() const;
    void SetWndAspectAt(int index, double ratio);
    void UpdateWndAt(int index);
    void SetWndPlayState(void *wnd, bool on);
    bool IsWndFloating(void *wnd) const;
    void SetPtzExtendWidget(QWidget *widget);
    void ShowWndPicture(void *wnd, const QString &path);
    void ClearWndPicture(void *wnd);
    void SetWndSpeed(void *wnd, int speed);
    void SetWndProgress(void *wnd, int progress);
    bool SetWndOverlayPicture(void *wnd, const QString &textA, const QString &path, const QString &textB, int show);

    CVideoWidget *cell(void *wnd) const { return m_cellMap.value(wnd); }
    CVideoWidget *cellAt(int index) const;
    int createdCells() const { return m_createdCells; }
    int cellMode() const { return m_cellMode; }
    CVideoWindow *page() const { return m_page; }
    CPtzCtrlPanel *ptzPanel() const { return m_ptzPanel; }
    CColorControlWidget *colorPanel() const { return m_colorPanel; }

signals:
    void sig_wndNumberChanged(int count);
    void sig_activeWnd(void *wnd);
    void sig_OnRightMouseClick(void *wnd);
    void wndBtnClicked(void *wnd, Btn_Type_EX button);
    void sig_OnDbWndClick(void *wnd);
    void sig_SliderMoved(void *wnd, int value);
    void sig_SendPtzCommand(void *wnd, int zone, int stop);
    void sig_RectanglePoint(void *wnd, QPoint start, QPoint end);
    void sig_SelectRegion(void *wnd, QPoint start, QPoint end, int width, int height);
    void floatingChanged(void *wnd, bool floating);
    void colorChanged(int brightness, int contrast, int saturation, int hue);
    void defaultColor();
    void colorDefault(int brightness, int contrast, int saturation, int hue);
    void ptzContral(int code, int value);
    void cruiseControl(int code, int cruise, int preset, int seconds);
    void wndClosed(void *wnd);
    void soundWndChanged(void *previous, void *current);
    void sig_onPtzClicked();
    void showPtzWidget(bool show);
    void sig_ChangeFishMode(void *wnd, int mode);
    void sig_DoubleClickChangedStreamType(void *wnd, int showMode);
    void sig_DoubleClickChangedWndType(void *wnd, int showMode);
    void sig_onSetRender(int window, bool on);
    void sig_onOpenVideoByDrag(void *wnd, long deviceId, int channel);
    void activeWnd(int index);
    void hideFunction(bool hide);

public slots:
    void moveAnyBar();
    void setWndFloating(void *wnd, bool floating);
    void SetShowWndNum(int count);
    void SetActiveWnd(void *wnd, bool withSignals);
    void SetActiveWnd(void *wnd);
    void ActiveNext(bool);
    void ActiveNext();
    void SetActiveWnd(int index);
    void onRealResolutionChanged(int index, int width, int height);
    void onChangeVideoProportion(int index, bool original);
    void slot_setActiveWnd(void *wnd);
    void slot_OnRightMouseClick(void *wnd);
    void slot_OnWndBtnClicked(void *wnd, Btn_Type_EX button);
    void slot_OnWndBtnClicked(Btn_Type_EX button);
    void slot_dbWndClick(void *wnd);
    void slot_SliderMoved(int value);
    void slot_OnChangeProtortion(void *wnd, int choice);
    void onRClickedTab(int index);
    void onCloseTab();
    void slot_ColorBtnClicked();
    void slot_PtzBtnClicked();
    void slot_OnChangeFishMode(void *wnd, int mode);
    void slot_OnOpenVideoByDrag(void *wnd, long deviceId, int channel);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    CVideoWidget *createCell();
    void connectCell(CVideoWidget *cell);
    void activate(CVideoWidget *cell, bool second, bool withSignals);
    bool autoStreamOnDoubleClick() const;

    int m_createdCells = 0;
    void *m_activeHandle = nullptr;
    int m_showCount = 0;
    int m_cellMode = ModeLive;
    int m_maxCells = 0;
    int m_titleStyle = 6;
    bool m_keepProportion = false;
    QStackedWidget *m_stack = nullptr;
    CVideoWindow *m_page = nullptr;
    QMap<void *, CVideoWidget *> m_cellMap;
    QList<CVideoWidget *> m_cellTable;
    QList<CVideoWidget *> m_spareCells;
    QWidget *m_cellFilter = nullptr;
    QImage m_background;
    CPtzCtrlPanel *m_ptzPanel = nullptr;
    CColorControlWidget *m_colorPanel = nullptr;
};
