#pragma once

#include "VideoCellTypes.h"

#include <QFrame>
#include <QList>

class CVoiceControl;
class QAction;
class QActionGroup;
class QToolButton;

// A strip of buttons for a video grid: Stop, Capture, Record and Audio for
// the active window, a volume drop-down and exclusive split-layout buttons
// (1, 4, 6, 8, 9, 16; 25 and 36 under "More"). It reports choices and acts
// on no grid itself.
class CMonitorToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit CMonitorToolBar(QWidget *parent = nullptr);
    ~CMonitorToolBar() override;

    void setWndButtonsEnabled(bool enabled);

    QToolButton *splitButton(int count) const;
    QAction *splitAction(int count) const;
    QToolButton *stopButton() const { return m_stop; }
    QToolButton *captureButton() const { return m_capture; }
    QToolButton *recordButton() const { return m_record; }
    QToolButton *audioButton() const { return m_audio; }
    QToolButton *moreButton() const { return m_more; }

signals:
    void changePageNum(int count);
    void stopPlay();
    void capture();
    void record(bool on);
    void wndBtnClicked(Btn_Type_EX button);

public slots:
    void SetShowWndNo(int count);
    void onFrameButtonClick(QAction *action);
    void OnWndBtnClicked();
    void setWndBtnState(Btn_Type_EX type, int on);

private:
    QToolButton *makeWndButton(const QString &icon, const QString &text, int width, bool checkable);
    void createSplitButtons();

    QToolButton *m_stop;
    QToolButton *m_capture;
    QToolButton *m_record;
    QToolButton *m_audio;
    QToolButton *m_volume;
    CVoiceControl *m_voice;
    QToolButton *m_more = nullptr;
    QActionGroup *m_splitGroup = nullptr;
    QList<QToolButton *> m_splitButtons;
    QList<QAction *> m_splitActions;
    QToolButton *m_checkedSplit = nullptr;
};
