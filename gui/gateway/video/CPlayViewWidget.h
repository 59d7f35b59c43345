#pragma once

#include "CVideoWidget.h"

class QLabel;
class QSlider;
class QToolButton;

// The playback cell (playback page and decoder display). It shows no title
// bar; the control bars it can build are built by no caller, so progress and
// speed messages are dropped until they exist.
class CPlayViewWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CPlayViewWidget(QWidget *parent, int windowIndex, int titleStyle, int cellMode);

    // The control bars: the top bar (open, capture, save) and the play bar.
    void createControls();
    void createTopBar();
    void createPlayBar();
    void resetControls();

    QSlider *slider() const { return m_slider; }
    QLabel *speedLabel() const { return m_speedLabel; }
    QToolButton *playButton() const { return m_play; }
    QToolButton *saveButton() const { return m_save; }
    static QString speedText(int speed);

signals:
    void sig_sliderMoved(int value);

public slots:
    void slot_sliderReleased();
    void slot_sliderPresed();
    void slot_playClicked();
    void slot_stopClicked();
    void slot_quickClicked();
    void slot_slowClicked();
    void slot_saveClicked();
    void slot_captureClicked();
    void slot_openClicked();
    void slot_configClicked();
    void slot_setBtnCheck(Btn_Type_EX type, bool on) override;
    void slot_resetWnd() override;
    void slot_wndMesInfo(WndMessage_type type, int value, QString text) override;
    virtual void activate(bool active);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_config = nullptr;
    QWidget *m_topBar = nullptr;
    QToolButton *m_open = nullptr;
    QToolButton *m_save = nullptr;
    QToolButton *m_capture = nullptr;
    QWidget *m_playBar = nullptr;
    QToolButton *m_play = nullptr;
    QToolButton *m_stop = nullptr;
    QLabel *m_spareLabel = nullptr;
    QToolButton *m_fast = nullptr;
    QToolButton *m_slow = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_speedLabel = nullptr;
    bool m_sliderHeld = false;
};
