#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class CConfigTabs;
class CEncodeMediaConfig;
class CEncodeSnapShotConfig;
class QTabWidget;
class QToolButton;

// "Encode Config": the stream encode page as the "Media" tab under one row
// of Apply, OK and Cancel. It also owns the snapshot page, hidden and never
// a tab, so that page never reads or saves here. It owns no record itself
// and relays its pages' signals to and from the configuration container.
// Apply and OK save the media page only while it holds its read.
class CEncodeConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CEncodeConfig(QWidget *parent);

    QTabWidget *tabWidget() const { return m_tabs; }
    CEncodeMediaConfig *mediaPage() const { return m_media; }
    CEncodeSnapShotConfig *snapshotPage() const { return m_snapshot; }

    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

signals:
    void getConfig(int cmd, char *buffer, int length);
    void saveConfig(int cmd, char *buffer, int length);
    void updateMediaConfig(int cmd);
    void updateEncodeSnapShotConfig();
    void notifySaveConfigResult(int cmd, int result);
    void returnToMainPanel();
    void updateEncodeBitRateValue(int stream, const QByteArray &block, int value);
    void updateQualifiedRate(int stream, const QByteArray &block);
    void getCodeStearmValue(char *record, int channel, int stream, int *block);
    void getCodeStreamValueByFrameChanged(char *record, int channel, char *reference, int stream, int *block);
    void getDeviceInfo(char *info);
    void updateCapturePic(const QString &path);

public slots:
    void onApply();
    void onOk();
    void onConcel();
    void tabCurrentChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createLayout();
    void connectPages();

    QTabWidget *m_tabs;
    CConfigTabs *m_tabSet = nullptr;
    CEncodeMediaConfig *m_media;
    CEncodeSnapShotConfig *m_snapshot;
};
