#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class CBlurCheckAlarmConfig;
class CConfigTabs;
class CConfigPageBase;
class CFaceDetectConfig;
class CLPRDetectConfig;
class QShowEvent;
class QTabWidget;
class QToolButton;

// The blur, plate and face detection pages of the bound channel as tabs
// under one row of Apply, OK and Cancel; saving is the current tab's page's,
// only while it holds its read, and the container owns no record. The tabs follow the bound device's
// ability block on every show; a page is made on the first show that offers
// it and kept. The plate and face pages ask for a picture of the channel
// through this container, and the captured picture comes back to both.
class CIntelligentAlarmConfig : public QWidget
{
    Q_OBJECT
public:
    // Ability bytes of the three tabs.
    static constexpr int kBlurAbility = 31;
    static constexpr int kPlateAbility = 176;
    static constexpr int kFaceAbility = 179;

    explicit CIntelligentAlarmConfig(QWidget *parent);

    QTabWidget *tabWidget() const { return m_tabs; }
    CBlurCheckAlarmConfig *blurPage() const { return m_blur; }
    CLPRDetectConfig *platePage() const { return m_plate; }
    CFaceDetectConfig *facePage() const { return m_face; }

    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

    void setVisible(bool visible) override;

signals:
    void returnToMainPanel();
    void catchPicture();
    void updateCapturePic(const QString &path);

public slots:
    void onOk();
    void onApply();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuildTabs();

    QTabWidget *m_tabs;
    CConfigTabs *m_tabSet = nullptr;
    CBlurCheckAlarmConfig *m_blur = nullptr;
    CLPRDetectConfig *m_plate = nullptr;
    CFaceDetectConfig *m_face = nullptr;
    bool m_tabsFresh = false;
};
