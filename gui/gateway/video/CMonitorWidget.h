#pragma once

#include "CVideoWidget.h"

class QComboBox;
class QLabel;
class QToolButton;

// The live-view cell: its title bar carries the fish-mode and proportion
// choices and the record, snapshot, audio, PTZ, colour and close buttons.
// Every control becomes one of the cell base's signals; the cell calls no
// service itself.
class CMonitorWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CMonitorWidget(QWidget *parent, int windowIndex, int titleStyle);

    void OnActive(bool active, bool second) override;
    void setFishEyeInfo(bool visible, int mode) override;
    void setProportionIndex(int index) override;

    QToolButton *audioButton() const { return m_audio; }
    QToolButton *closeButton() const { return m_close; }
    QToolButton *recordButton() const { return m_record; }
    QToolButton *snapshotButton() const { return m_snapshot; }
    QToolButton *ptzButton() const { return m_ptz; }
    QToolButton *colorButton() const { return m_color; }
    QComboBox *proportionCombo() const { return m_proportion; }
    QComboBox *fishModeCombo() const { return m_fishMode; }
    bool titleHidden() const { return m_titleHidden; }

signals:
    void sig_onPtzClicked();
    void sig_onSetRender(int window, bool on);

public slots:
    void hideWndTitle(bool hide);
    void slot_onAudioClick();
    void slot_onRecordClick();
    void slot_onStopClick();
    void slot_onCaptureClick();
    void onPtzClick();
    void onColorClick();
    void onShowPtzWidget(bool show);
    void slot_setBtnCheck(Btn_Type_EX type, bool on) override;
    void slot_resetWnd() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void createWidgets();
    void connectSignals();
    QComboBox *makeCombo(const QString &toolTip);
    QToolButton *makeButton(const QString &toolTip, const QString &image, const QString &secondImage,
                            QIcon::Mode mode, QIcon::State state, bool checkable);
    void fillFishModes(int mode);

    bool m_titleHidden = false;
    QToolButton *m_audio = nullptr;
    QToolButton *m_close = nullptr;
    QToolButton *m_record = nullptr;
    QToolButton *m_snapshot = nullptr;
    QToolButton *m_ptz = nullptr;
    QToolButton *m_color = nullptr;
    QComboBox *m_proportion = nullptr;
    QComboBox *m_fishMode = nullptr;
    QLabel *m_textLabel = nullptr;
};
