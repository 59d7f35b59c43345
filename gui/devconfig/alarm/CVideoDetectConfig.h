#pragma once

#include <QString>
#include <QWidget>

class CConfigTabs;
class CVDBlindDetect;
class CVDMotionDetect;
class CVDVideoLoss;
class QTabWidget;
class QToolButton;

// The video-detection alarms of the bound channel under one set of tabs:
// "Motion Detect", "Camera Masking" and "Video Loss", each offered when its
// byte (13, 14, 15) of the device's ability block is set. It reads and
// writes nothing itself: each tab is a page that reads its record when it
// becomes current, and Apply saves only the current tab, and only while it
// holds its read. The pages live as
// long as the tab page, with their state. It also relays the
// motion page's snapshot request to the container and the picture back.
class CVideoDetectConfig : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMotionAbility = 13;
    static constexpr int kMaskingAbility = 14;
    static constexpr int kVideoLossAbility = 15;

    explicit CVideoDetectConfig(QWidget *parent);

    QTabWidget *tabWidget() const { return m_tabs; }
    CVDMotionDetect *motionPage() const { return m_motion; }
    CVDBlindDetect *maskingPage() const { return m_masking; }
    CVDVideoLoss *videoLossPage() const { return m_videoLoss; }

    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

signals:
    void returnToMainPanel();
    void catchPicture();
    void updateCapturePic(const QString &path);

public slots:
    void onOk();
    void onApply();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createPages();
    void rebuildTabs();

    QTabWidget *m_tabs;
    CConfigTabs *m_tabSet = nullptr;
    CVDMotionDetect *m_motion = nullptr;
    CVDBlindDetect *m_masking = nullptr;
    CVDVideoLoss *m_videoLoss = nullptr;
    bool m_tabsFresh = false;
};
