#pragma once

#include <QDialog>

class CCommandButton;
class CDialogTitle;
class CPointTourDialog;
class CPTZButtons;
class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

// The small frameless PTZ window: pad, zoom, iris and focus, speed, presets
// and cruises. It steers nothing itself: every control ends in ptzContral
// (a PtzControlCode and a value) or cruiseControl, which the receivers apply
// to the window that is active when the code arrives.
class CPtzCtrlPanel : public QDialog
{
    Q_OBJECT
public:
    enum PtzControlCode {
        PtzUp = 0, PtzDown = 1, PtzLeft = 2, PtzRight = 3,
        PtzUpLeft = 4, PtzDownLeft = 5, PtzUpRight = 6, PtzDownRight = 7,
        PtzZoomReduce = 8, PtzZoomAdd = 9, PtzFocusReduce = 10, PtzFocusAdd = 11,
        PtzIrisAdd = 12, PtzIrisReduce = 13,
        PtzGotoPreset = 14, PtzSetPreset = 15, PtzClearPreset = 16,
        PtzStartCruise = 17, PtzStopCruise = 18,
        PtzAddCruisePoint = 19, PtzRemoveCruisePoint = 20, PtzClearCruise = 21,
        PtzSpeed = 24
    };

    explicit CPtzCtrlPanel(QWidget *parent);

    void setPtzEnabled(bool enabled);
    void setExtendWidget(QWidget *widget);

    CPTZButtons *pad() const { return m_pad; }
    CCommandButton *lensButton(int code) const;
    QSlider *speedSlider() const { return m_speed; }
    QLabel *speedValueLabel() const { return m_speedValue; }
    QComboBox *presetCombo() const { return m_preset; }
    QComboBox *cruiseCombo() const { return m_cruise; }
    QToolButton *presetButton(int code) const;
    QToolButton *cruiseButton(int code) const;
    QToolButton *editCruiseButton() const { return m_editCruise; }
    QToolButton *extendToggle() const { return m_extendToggle; }
    CPointTourDialog *cruiseDialog() const { return m_cruiseDialog; }

signals:
    void ptzContral(int code, int value);
    void cruiseControl(int code, int cruise, int preset, int seconds);

public slots:
    void onSpeedValueChange(int value);
    void onShowExtend(bool show);
    void onGotoBtnClicked();
    void onAddBtnClicked();
    void onDelBtnClicked();
    void onStartBtnClicked();
    void onStopBtnClicked();
    void onEditBtnClicked();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    CCommandButton *makeLensButton(int code, const QString &toolTip, const QString &icon, bool left);
    QToolButton *makeRowButton(const QString &text, const QString &icon);
    QComboBox *makeNumberCombo(int last);

    CDialogTitle *m_title = nullptr;
    CPTZButtons *m_pad = nullptr;
    CCommandButton *m_zoomReduce = nullptr;
    CCommandButton *m_zoomAdd = nullptr;
    CCommandButton *m_irisReduce = nullptr;
    CCommandButton *m_irisAdd = nullptr;
    CCommandButton *m_focusReduce = nullptr;
    CCommandButton *m_focusAdd = nullptr;
    QLabel *m_stepLabel = nullptr;
    QSlider *m_speed = nullptr;
    QLabel *m_speedValue = nullptr;
    QToolButton *m_extendToggle = nullptr;
    QWidget *m_extendWidget = nullptr;
    QComboBox *m_preset = nullptr;
    QComboBox *m_cruise = nullptr;
    QToolButton *m_gotoPreset = nullptr;
    QToolButton *m_addPreset = nullptr;
    QToolButton *m_deletePreset = nullptr;
    QToolButton *m_startCruise = nullptr;
    QToolButton *m_stopCruise = nullptr;
    QToolButton *m_editCruise = nullptr;
    CPointTourDialog *m_cruiseDialog = nullptr;
};
