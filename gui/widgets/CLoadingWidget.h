#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QMovie;
class QProgressBar;

// Base of pages that wait for a device: while the page is disabled a busy
// overlay with a centred animation covers it; a second face of the overlay
// shows the steps and progress of a firmware upgrade.
class CLoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CLoadingWidget(QWidget *parent);

    QWidget *overlay() const { return m_overlay; }
    QLabel *busyLabel() const { return m_busyLabel; }
    QLabel *stepLabel() const { return m_stepLabel; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QMovie *busyMovie() const { return m_movie; }

    // One upgrade report of a device with this address: step 0 failed,
    // 1 succeeded, 3 downloading, 4 sending data, 5 upgrading; others change
    // nothing.
    void showUpgradeStep(const QString &deviceAddress, int progress, int step);

    // The address of a device, for the upgrade face. The kit knows no
    // gateway: Bastrel's gateway installs the lookup when it starts; without
    // one the address stays empty.
    using DeviceAddressLookup = std::function<QString(long device)>;
    static void setDeviceAddressLookup(DeviceAddressLookup lookup);

signals:
    void showLoading();
    void hideLoading();
    void showUpgrading();
    void hideUpgrading();

public slots:
    void onShowUpgrading();
    // The six values of the gateway's upgrade-progress signal: the device's
    // address comes from its record, then the step is shown.
    void showUpgradeProgress(long device, long handle, int kind, int progress, int step, int result);
    void onHideUpgrading();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static DeviceAddressLookup &deviceAddressLookup();
    void showProgressFace(const QString &stepText, int minimum, int maximum, int progress);

    QWidget *m_overlay;
    QLabel *m_stepLabel;
    QProgressBar *m_progressBar;
    QLabel *m_busyLabel;
    QMovie *m_movie;
};
