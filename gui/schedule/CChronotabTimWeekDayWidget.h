#pragma once

#include "TavrinTypes.h"

#include <QWidget>

class QPainter;

// The 24-hour bar of one week day: three rows of hour cells (normal, motion
// and alarm recording) with the day's periods painted in the skin's record
// colours and the hour grid over them. Holds its own copy of the week plan.
class CChronotabTimWeekDayWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 14;
    static constexpr int kRows = 3;

    CChronotabTimWeekDayWidget(int day, QWidget *parent);

    // Copies the plan and repaints once.
    int setPlan(const Tavrin_ChronotabTimeInfo *plan);
    const Tavrin_ChronotabTimeInfo &plan() const { return m_plan; }
    int day() const { return m_day; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawDay(QPainter &painter);
    void drawBackground(QPainter &painter);
    void drawPeriod(QPainter &painter, const Tavrin_ChronotabPeriod &period, int row, const QColor &colour);
    void drawGrid(QPainter &painter);
    int rowTop(int row) const;

    int m_day;
    int m_margin = 6;
    int m_rowHeight = kRowHeight;
    Tavrin_ChronotabTimeInfo m_plan;
};
