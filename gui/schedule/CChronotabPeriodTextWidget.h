#pragma once

#include <QWidget>

// The hour scale 0-24 above the week plan's day bars: hour numbers with long
// marks, short marks at the half hours.
class CChronotabPeriodTextWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CChronotabPeriodTextWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_labelWidth = 12;
    int m_labelHeight = 12;
    int m_margin = 6;
    int m_tickLength = 8;
};
