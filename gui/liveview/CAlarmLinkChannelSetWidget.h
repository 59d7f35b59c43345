#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// The channel panel of the alarm-link project dialog: shows the window being
// edited and takes its alarm video number (digits only; Return binds).
class CAlarmLinkChannelSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CAlarmLinkChannelSetWidget(QWidget *parent);

    QLabel *windowNumberLabel() const { return m_videoNumText; }
    QLineEdit *numberEdit() const { return m_lineEdit; }

signals:
    void updateVideoNum(QString videoNumber, int window);

public slots:
    void setWndNum(QString videoNumber, int window);
    void getVideoNum();

private:
    void buildForm();

    int m_window = 0;
    QToolButton *m_videoNumSet = nullptr;
    QLabel *m_videoNumText = nullptr;
    QLineEdit *m_lineEdit = nullptr;
};
