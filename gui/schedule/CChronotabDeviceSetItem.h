#pragma once

#include "TavrinTypes.h"

#include <QWidget>

class QLabel;
class QToolButton;

// One channel of the schedule: a picture, the caption "<device>:Ch<n>-<stream>"
// and a close button that asks the page to remove it. Holds a copy of the
// channel's schedule record. The caption names the device as the device list
// names it now, and a name too long for the tile is shortened, never the
// channel part.
class CChronotabDeviceSetItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 175;
    static constexpr int kHeight = 140;

    explicit CChronotabDeviceSetItem(QWidget *parent);

    void setDeviceInfo(const Tavrin_ChronotabDeviceInfo &record);
    const Tavrin_ChronotabDeviceInfo &deviceInfo() const { return m_record; }
    Tavrin_ChronotabDeviceInfo &deviceInfo() { return m_record; }
    // The whole caption; the tile may show the device name shortened.
    QString caption() const;
    QToolButton *closeButton() const { return m_close; }

signals:
    void setText(const QString &text);
    // item: the tile itself.
    void removeDevice(long device, int channel, long item);

public slots:
    void onBtnDelete();
    void onBtnMainShow();

private:
    void showCaption(const QString &deviceName, const QString &channelPart);

    QString m_fullCaption;
    QToolButton *m_picture = nullptr;
    QLabel *m_caption = nullptr;
    QToolButton *m_close = nullptr;
    Tavrin_ChronotabDeviceInfo m_record;
};
