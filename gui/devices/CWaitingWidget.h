#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

// A frameless countdown: shows a message and the seconds left, and tells
// sig_timeout() when they have run out (Cancel ends it without telling).
class CWaitingWidget : public QDialog
{
    Q_OBJECT
public:
    CWaitingWidget(int seconds, const QString &message, QWidget *parent);

    void start();
    void stop();

    int remainingSeconds() const { return m_remainingSeconds; }
    // The running countdown's timer (0 when stopped); tests tick it themselves.
    int timerId() const { return m_timerId; }
    QLabel *timerLabel() const { return labelTimer; }
    QToolButton *cancelButton() const { return toolButtonCancel; }

signals:
    void sig_timeout();

public slots:
    void onCancel();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void setupUi();
    void showRemaining();

    QLabel *labelContent = nullptr;
    QLabel *labelTimer = nullptr;
    QToolButton *toolButtonCancel = nullptr;

    int m_totalSeconds = 0;
    int m_remainingSeconds = 0;
    int m_timerId = 0;
};
