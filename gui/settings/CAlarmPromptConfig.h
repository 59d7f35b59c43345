#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The sounds that announce alarms: a .wav file per alarm kind, the stream
// opened for an alarm-linked video and whether the sound repeats, kept in
// the logged-in user's settings. No window of the program opens it yet.
class CAlarmPromptConfig : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSoundRows = 6;

    explicit CAlarmPromptConfig(QWidget *parent);

    QComboBox *streamList() const { return m_stream; }
    QCheckBox *loopBox() const { return m_loop; }
    QCheckBox *openVideoBox() const { return m_openVideo; }
    QLineEdit *pathField(int row) const { return m_paths[row]; }

public slots:
    void onOpenCameraMaskingFilePath() { browse(0); }
    void onOpenMotionDetectFilePath() { browse(1); }
    void onOpenVideoLossFilePath() { browse(2); }
    void onOpenDiskFullFilePath() { browse(3); }
    void onOpenDiskErrorFilePath() { browse(4); }
    void onOpenExternalFilePath() { browse(5); }
    void onListenSoundCameraMasking() { listen(0); }
    void onListenSoundMotionDetect() { listen(1); }
    void onListenSoundVideoLoss() { listen(2); }
    void onListenSoundDiskFull() { listen(3); }
    void onListenSoundDiskError() { listen(4); }
    void onListenSoundExternal() { listen(5); }
    void onApply();
    void onsettingDefault();

private:
    struct SoundRow
    {
        QString key;
        QString label;
        QString fileKind;
    };
    static QList<SoundRow> soundRows();

    void createWidgets();
    void load();
    void browse(int row);
    void listen(int row);

    QComboBox *m_stream;
    QCheckBox *m_openVideo;
    QCheckBox *m_loop;
    QLineEdit *m_paths[kSoundRows];
};
