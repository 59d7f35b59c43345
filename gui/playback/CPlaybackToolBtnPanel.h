#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QIcon;
class QLabel;
class QToolButton;

// The strip of controls under the playback video: File/Time choice, Sync
// Play, the seven playback buttons and the window-mode choice. It turns
// clicks into signals and shows the playback state reported back to it.
class CPlaybackToolBtnPanel : public QWidget
{
    Q_OBJECT
public:
    enum ButtonId { OpenFileButton, SlowButton, PreFrameButton, PlayButton, NextFrameButton, FastButton, StopButton };
    static constexpr int MaxPathLength = 108;

    explicit CPlaybackToolBtnPanel(QWidget *parent);

    QToolButton *button(ButtonId id) const;
    QComboBox *recordTypeCombo() const { return m_recordTypeCombo; }
    QComboBox *windowModeCombo() const { return m_windowModeCombo; }
    QCheckBox *syncPlayCheck() const { return m_syncPlay; }
    QLabel *spacerLabel() const { return m_spacerLabel; }

    // The tool tip for a speed: the name alone, or with the speed named
    // when it belongs to that button (" X1/8" ... for Slow, " X2" ... for Fast).
    static QString slowToolTip(int speed);
    static QString fastToolTip(int speed);
    // The path reaches the playback page, or the too-long toast is shown.
    void openPath(const QString &path);

signals:
    void playOrPause();
    void stop();
    void nextFrame();
    void preFrame();
    void fast();
    void slow();
    void emitPlayLocalFile(QString path);
    void emitChangeRecordPanelType(int type);
    void changeWindowMode(int windows);
    void changeSynPlayState(int state);
    void emitMaximizeWindow(bool maximize);
    void setCurWndMode(int index);
    void setCurModexIndex(int index);
    void emitChangedPausedStyleFrame(bool playing);
    void emitChangedPausedStyle(bool playing);
    void emitChangedStopedStyle(bool enabled);
    void setCurrentIndex(int index);

public slots:
    void onOpenFile();
    void onLocalStyle() {}
    void onRemoteStyle() {}
    void onWndModeChanged(int index);
    void onPlayModeChanged(int index);
    void onSlowedSpeed(int speed);
    void onFastedSpeed(int speed);
    void onSetWndModeNum();
    void onPlayOrPauseState(bool playing);
    void onPlaySourceChanged(int source);
    void onSynPlayStateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    QToolButton *addButton(ButtonId id, const QString &toolTip, const QString &normal, const QString &disabled);
    static QIcon playIcon(bool playing);

    QButtonGroup *m_buttons = nullptr;
    QCheckBox *m_syncPlay = nullptr;
    QLabel *m_spacerLabel = nullptr;
    int m_windowModeIndex = 1;
    int m_playSource = 1;
    int m_syncState = 0;
    QComboBox *m_windowModeCombo = nullptr;
    QComboBox *m_recordTypeCombo = nullptr;
};
