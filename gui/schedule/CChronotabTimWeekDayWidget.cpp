#include "CChronotabTimWeekDayWidget.h"

#include "PeriodGeometry.h"
#include "SkinColor.h"

#include <QPainter>

using PeriodGeometry::xOf;

CChronotabTimWeekDayWidget::CChronotabTimWeekDayWidget(int day, QWidget *parent) : QWidget(parent), m_day(day)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CChronotabTimWeekDayWidget"));
}

// A plan shows once when it is given; the bar does not repaint on its own.
int CChronotabTimWeekDayWidget::setPlan(const Tavrin_ChronotabTimeInfo *plan)
{
    m_plan = *plan;
    update();
    return 1;
}

void CChronotabTimWeekDayWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawDay(painter);
    painter.end();
    QWidget::paintEvent(event);
}

int CChronotabTimWeekDayWidget::rowTop(int row) const
{
    return (height() - kRows * m_rowHeight) / 2 + m_rowHeight * row;
}

void CChronotabTimWeekDayWidget::drawDay(QPainter &painter)
{
    drawBackground(painter);
    if (m_day >= 0 && m_day < 7) {
        const QColor normal = getSkinColor(SkinColor_RecordRegular);
        const QColor motion = getSkinColor(SkinColor_RecordMotion);
        const QColor alarm = getSkinColor(SkinColor_RecordIOAlarm);
        for (const Tavrin_ChronotabPeriod &period : m_plan.Days[m_day].Periods) {
            if (period.RecordType & CHRONOTAB_RECORD_NORMAL)
                drawPeriod(painter, period, 0, normal);
            if (period.RecordType & CHRONOTAB_RECORD_MOTION)
                drawPeriod(painter, period, 1, motion);
            if (period.RecordType & CHRONOTAB_RECORD_ALARM)
                drawPeriod(painter, period, 2, alarm);
        }
    }
    drawGrid(painter);
}

// Each cell leaves its left pixel column and top pixel row to the grid.
void CChronotabTimWeekDayWidget::drawBackground(QPainter &painter)
{
    const QColor back = getSkinColor(SkinColor_RecordPanWeekDaytTimeBack);
    for (int row = 0; row < kRows; ++row) {
        const int y1 = rowTop(row) + 1;
        const int y2 = rowTop(row + 1);
        for (int hour = 0; hour < 24; ++hour) {
            const int x1 = xOf(width(), hour, 24) + 1;
            const int x2 = xOf(width(), hour + 1, 24);
            painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), back);
        }
    }
}

void CChronotabTimWeekDayWidget::drawPeriod(QPainter &painter, const Tavrin_ChronotabPeriod &period, int row,
                                            const QColor &colour)
{
    const int x1 = xOf(width(), period.StartTime, PeriodGeometry::kSecondsPerDay);
    const int x2 = xOf(width(), period.EndTime, PeriodGeometry::kSecondsPerDay);
    const int y1 = rowTop(row) + 1;
    const int y2 = rowTop(row + 1);
    painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), QBrush(colour, Qt::SolidPattern));
}

void CChronotabTimWeekDayWidget::drawGrid(QPainter &painter)
{
    painter.setPen(QColor(240, 240, 240));
    for (int row = 0; row <= kRows; ++row)
        painter.drawLine(m_margin, rowTop(row), width() - m_margin, rowTop(row));
    for (int i = 0; i <= 48; i += 2) {
        const int x = xOf(width(), i, 48);
        painter.drawLine(x, rowTop(0), x, rowTop(kRows));
    }
}
