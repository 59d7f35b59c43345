#pragma once

#include "CCaptureDialog.h"
#include "IPageNavigator.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <map>

class CSearchDeviceThread;
class QAction;
class QMenu;

// The page factory: one page per FuncWidget_Type ID for the whole process,
// created on the first request and never deleted by the factory (a page
// lives on as a child of the main window that showed it last). It also
// answers which pages the logged-in user may open, keeps the open state of
// the four live views, owns the tray icon and the secondary main windows.
// Pages reach it only as their navigator (IPageNavigator), installed while
// the factory exists.
class CFuncWidgetManager : public QObject, public IPageNavigator
{
    Q_OBJECT
public:
    static constexpr int kFirstLivePage = 2;
    static constexpr int kLastLivePage = 5;
    static constexpr int kLiveViewSlots = 4;

    static CFuncWidgetManager *Instance();
    static void UnInstance();
    static bool exists() { return s_instance != nullptr; }

    // The page of the id (made on first request), or null for an id without one.
    QWidget *getFuncWidget(int id) override;
    bool hasPower(int id) const override;
    // The right bit a page needs, or -1 when every user may open it.
    static int rightIndexOf(int id);
    // The request allocMonitorIndex serves: a free live-view slot.
    static constexpr int MonitorRequest = 1;
    int allocMonitorIndex(int request);
    void releaseMonitorIndex(int id);
    void setMonitorOpened(int slot, bool opened);
    bool isMonitorOpened(int slot) const override;
    void addSecondaryWindow(QWidget *window);
    void deleteSecondaryWindows();
    QList<QWidget *> secondaryWindows() const { return m_secondaryWindows; }
    void closeAlarmPreview();
    // The LAN-search thread; the models own it (CModelManager).
    CSearchDeviceThread *getSearchDeviceThread();
    // Starts (or restarts) the LAN search on the models' thread; returns 1.
    int startSearchDevice(int searchTimeMs, int ipv6);

    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QMenu *trayMenu() const { return m_trayMenu; }
    CCaptureDialog *captureDialog() const { return m_captureDialog; }

signals:
    void setAlarmTipWidget();
    void closeAllWidget();
    void activated(QSystemTrayIcon::ActivationReason reason);

public slots:
    void onPictureCaptured(long deviceId, int channel, int reserved, QString picturePath);
    void onShowVideoPicture(int device, QByteArray picture, ulong length, int channel, int value5, int value3);
    void onSetActionText(const QString &text);

private:
    void openCaptureDialogOverLivePage();
    // A live page's grid while it is shown full screen.
    QWidget *fullScreenGrid() const;
    CFuncWidgetManager();
    ~CFuncWidgetManager() override;
    QWidget *createPage(int id);
    void createTray();
    void keepPagesOf(QWidget *window);
    void deleteSecondaryWindow(QWidget *window);
    static CFuncWidgetManager *s_instance;

    // A page deleted with its main window at exit reads as null here.
    std::map<int, QPointer<QWidget>> m_pages;
    bool m_liveViewOpen[kLiveViewSlots] = {};
    // Its parent is the live page it opens over, which may go before the factory.
    QPointer<CCaptureDialog> m_captureDialog;
    struct Capture
    {
        long deviceId;
        int channel;
        int reserved;
        QString path;
    };
    void showCapture(const Capture &capture);
    void reportSavedPicture(const QString &path);
    // Pictures taken while the capture dialog runs, shown after it.
    QList<Capture> m_waitingCaptures;
    bool m_showingCapture = false;
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_trayMenu = nullptr;
    QAction *m_alarmTipAction = nullptr;
    QList<QWidget *> m_secondaryWindows;
};
