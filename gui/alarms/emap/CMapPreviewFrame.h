#pragma once

#include <QDialog>

class CDialogTitle;
class CVideoWnd;

// The pop-up in which the map plays one camera live: frameless, on top,
// a title bar and one video cell bound to play window 384 + index.
class CMapPreviewFrame : public QDialog
{
    Q_OBJECT
public:
    static constexpr int FirstWindow = 384;

    CMapPreviewFrame(QWidget *parent, int index, int closeLimit, const QString &id);

    void showPreview(long deviceId, const QPoint &position, int windowOffset, int channel);
    void stopAndClose();
    void startCloseTimer();
    void extendCloseTime() { m_closeLimit += 15; }
    bool replaceFlag() const { return m_replaceFlag; }

    long deviceId() const { return m_deviceId; }
    int channel() const { return m_channel; }
    int playWindow() const { return m_playWindow; }
    CVideoWnd *videoGrid() const { return m_videoGrid; }
    CDialogTitle *titleBar() const { return m_titleBar; }

signals:
    void sig_activWnd(void *wnd);
    void closePreviewID(QString id);

public slots:
    void onClosed();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    long m_deviceId = 0;
    int m_channel = 0;
    int m_playWindow = 0;
    int m_index;
    int m_timerId = -1;
    int m_closeLimit;
    int m_tickCount = 0;
    QString m_id;
    bool m_replaceFlag = false;
    CDialogTitle *m_titleBar = nullptr;
    CVideoWnd *m_videoGrid = nullptr;
};
