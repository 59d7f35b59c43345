#pragma once

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The client-wide alarm switches: for each of nine alarm types whether the
// client reacts to its alarms at all and whether it sounds them, with the
// type's fixed sound file shown and playable. Every value lives in the
// global settings (CMainIni); a show reloads them, so unsaved changes go.
class CAlarmGlobalConfigWidget : public QWidget
{
    Q_OBJECT
public:
    // The rows, top to bottom.
    enum Row { RowMD, RowBD, RowVL, RowIOAlarm, RowVA, RowHumanDetect, RowFD, RowDF, RowDE, RowCount };

    explicit CAlarmGlobalConfigWidget(QWidget *parent);

    // The sound file of a row in the current sound folder.
    static QString soundFile(int row);
    // The play and browse buttons all carry the skin's name "SoundToolButton".
    QAbstractButton *playButton(int row) const { return m_rows[row].play; }
    QAbstractButton *browseButton(int row) const { return m_rows[row].browse; }

public slots:
    void onApply();
    void onPlaySoundMD();
    void onPlaySoundVL();
    void onPlaySoundBD();
    void onPlaySoundIOAlarm();
    void onPlaySoundVA();
    void onPlaySoundDE();
    void onPlaySoundDF();
    void onPlaySoundFD();
    void onPlaySoundHumanDetect();
    void onBrowseSoundMD();
    void onBrowseSoundVL();
    void onBrowseSoundBD();
    void onBrowseSoundIOAlarm();
    void onBrowseSoundDF();
    void onBrowseSoundFD();
    void onBrowseSoundDE();
    void onBrowseSoundHumanDetect();
    void onAlarmRecordStateChanged(int state);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct RowWidgets
    {
        QCheckBox *enable = nullptr;
        QCheckBox *sound = nullptr;
        QLineEdit *path = nullptr;
        QAbstractButton *browse = nullptr;
        QAbstractButton *play = nullptr;
    };

    void createWidgets();
    void createRow(int row, QVBoxLayout *rows);
    void createHiddenControls(QVBoxLayout *outer);
    void connectSignals();
    void loadSettings();
    void playRow(int row);
    void browseRow(int row);

    RowWidgets m_rows[RowCount];
    QCheckBox *m_alarmRecord = nullptr;
    QLabel *m_preRecordLabel = nullptr;
    QLineEdit *m_preRecord = nullptr;
    QLabel *m_secondsLabel = nullptr;
    QLabel *m_alarmAddressLabel = nullptr;
    QLineEdit *m_alarmAddress = nullptr;
    QLabel *m_alarmIdLabel = nullptr;
    QLineEdit *m_alarmId = nullptr;
    QFrame *m_linkFrame = nullptr;
    QAbstractButton *m_apply = nullptr;
};
