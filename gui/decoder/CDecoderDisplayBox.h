#pragma once

#include <QByteArray>
#include <QFrame>

class CDialogTitle;
class CVideoWnd;
class CVToolBtnPanel;
class QAction;
class QCheckBox;
class QDropEvent;
class QMenu;

// The outputs of one decoder as a grid of video windows: each window tells
// what the decoder's output shows, a camera dropped on a digital window
// becomes that output's source, and with "SyncWndMode" the decoder's own
// split follows the grid. Window i is the library's play window 320 + i.
// The configuration calls wait on the GUI thread for the decoder's answer.
class CDecoderDisplayBox : public QFrame
{
    Q_OBJECT
public:
    static constexpr int FirstPlayWindow = 320;
    static constexpr int CellCount = 64;

    explicit CDecoderDisplayBox(QWidget *parent);
    ~CDecoderDisplayBox() override;

    bool setDecoder(long decoderId);
    void dropOnWindow(void *cell, QDropEvent *event);
    void setWindowSource(void *cell, long cameraId, int channel);

    // The window count that a decoder of that many channels opens with.
    static int windowCountFor(int totalChannels);
    // The label of a digital output by its channel entry.
    static QString digitalLabel(const QByteArray &record, int digitalChannel);

    long decoderId() const { return m_decoderId; }
    int windowCount() const { return m_windowCount; }
    CVideoWnd *grid() const { return m_videoWnd; }
    CVToolBtnPanel *toolPanel() const { return m_toolPanel; }
    QCheckBox *syncCheck() const { return m_syncCheck; }
    QMenu *cellMenu() const { return m_cellMenu; }

public slots:
    void changePageNo(int count);
    void onSyncWndMode(bool checked);
    void onShowModeChanged(void *cell, int mode);
    void onRightMenu(void *cell);
    void onRightAction(QAction *action);
    void onVideoClosed(int window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    bool sendSplit(int count, int window);
    void labelWindows(int analog, int count);
    void stopAllWindows();
    void *cellOf(QObject *watched) const;

    CDialogTitle *m_title = nullptr;
    CVideoWnd *m_videoWnd = nullptr;
    CVToolBtnPanel *m_toolPanel = nullptr;
    QCheckBox *m_syncCheck = nullptr;
    int m_windowCount = 1;
    QMenu *m_cellMenu = nullptr;
    long m_decoderId = -1;
    QByteArray m_record;
    char m_splitRecord[16] = {};
};
