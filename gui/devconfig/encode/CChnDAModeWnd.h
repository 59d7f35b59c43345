#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

// One channel position of the channel-mode page's custom module: its caption
// (A3, D1, XPOE2 ...) and a switch that asks the page to turn the channel
// from analog to digital or back. The page keeps the channel's kind in the
// tile and decides whether the switch shows.
class CChnDAModeWnd : public QWidget
{
    Q_OBJECT
public:
    CChnDAModeWnd(QWidget *parent, int channelNumber);

    int channelNumber() const { return m_channelNumber; }
    int channelKind() const { return m_channelKind; }
    void setChannelKind(int kind) { m_channelKind = kind; }
    int daStatus() const { return m_daStatus; }
    void setSwitchVisible(bool visible);
    bool switchVisible() const;
    void setCaption(const QString &caption);
    QString caption() const;
    // The picture file the switch shows now ("toD" or "toA").
    QString switchPicture() const;

    QToolButton *btnDAChange = nullptr;

signals:
    void updateChannelMode(int channelNumber);

public slots:
    void on_btnDAChange_clicked();
    void setDAStatus(bool toDigital);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_channelNumber;
    int m_channelKind = 1;
    int m_daStatus = 1;
    QLabel *m_label = nullptr;
    QFrame *m_frame = nullptr;
    QString m_shownPicture;
};
