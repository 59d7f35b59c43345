#pragma once

#include "CBoxDialog.h"

#include <QMutex>
#include <QString>
#include <atomic>
#include <cstdio>

class CMyThread;
class QLabel;
class QPushButton;

// "Sound Set": records a custom alarm voice of at most 5.12 seconds from the
// PC's microphone into <app>/customAlarmVoice.pcm (A-law, 8000 samples a
// second), plays it back on the player's talk port, and has the device's
// configuration command 346 upload it; the result comes back as a toast.
//
// The capture runs the data handler on the player's thread and the playback
// runs on a worker of the dialog; both reach the GUI only through queued
// signals, one mutex guards the file, and the flags they read are atomic.
// The motion page owns the dialog: its destructor stops the capture and
// joins the worker before anything of it goes.
class CSetSoundPlayType : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxBytes = 40960;
    static constexpr int kTalkPort = 499;
    static constexpr int kUploadCommand = 346;
    static constexpr int kFrameHead = 8;
    static constexpr int kFramePayload = 160;
    static constexpr int kEncodeChunk = 2048; // samples encoded at a time

    explicit CSetSoundPlayType(QWidget *parent);
    ~CSetSoundPlayType() override;

    void setDeviceInfo(long device, int channel, bool withoutChannel);
    bool isRecording() const { return m_recording; }
    bool isTesting() const { return m_testing; }
    QString voicePath() const { return m_path; }

    // The player's capture callback (its thread): encodes and appends a
    // delivery of 16-bit samples; 0, or -2 without a file, -3 at the size
    // limit, -4 after a short write.
    static void onAudioData(const char *data, int length, void *user);
    int appendDelivery(const char *data, int length);
    // The test frame of the talk port: the audio head and 160 bytes of the file.
    static QByteArray testFrame(const char *payload);

    QLabel *label = nullptr;
    QLabel *labelTime = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnStop = nullptr;
    QPushButton *btnTest = nullptr;
    QPushButton *btnSend = nullptr;
    QPushButton *btnCancel = nullptr;

signals:
    void stopRecordAudio();
    void stopTestRecord();
    void updateTimeLimit(int seconds);

public slots:
    void on_btnStart_clicked();
    void on_btnStop_clicked();
    void on_btnTest_clicked();
    void on_btnCancel_clicked();
    void on_btnSend_clicked();
    void onUpdateLabelTimeLimit(int seconds);
    void onDeviceConfigSaved(long device, int channel, int command, int result);

private:
    void createWidgets();
    void createLayout();
    void updateButtons();
    bool openFile(const char *mode);
    void closeFile();
    bool isFileOpen();
    bool writeEncoded(const uint8_t *bytes, int length);
    int readPayload(char *payload);
    static void playbackLoop(intptr_t self);
    void playback();
    void stopWorker();

    std::atomic<bool> m_recording{false};
    std::atomic<bool> m_testing{false};
    std::atomic<bool> m_stopWorker{false};
    std::atomic<int> m_written{0};
    long m_device = 0;
    int m_channel = 0;
    bool m_withoutChannel = false;
    QString m_path;
    QMutex m_fileMutex;
    std::FILE *m_file = nullptr;
    CMyThread *m_worker = nullptr;
};
