#include "CTimePanelItem.h"

#include "CTimeAxle.h"

#include <QPainter>

namespace {
const QColor HighlightColour(255, 235, 156, 255);
}

CTimePanelItem::CTimePanelItem(QWidget *parent) : QFrame(nullptr)
{
    Q_UNUSED(parent);   // the tree's item widget gives the bar its parent
    setFixedHeight(BarHeight);
}

void CTimePanelItem::addSegment(const QDateTime &begin, const QDateTime &end, const QColor &colour)
{
    m_segments.append({{begin, end}, colour});
}

void CTimePanelItem::addHighlight(const QDateTime &begin, const QDateTime &end)
{
    m_highlights.append({{begin, end}, HighlightColour});
}

void CTimePanelItem::setCurrentTime(const QDateTime &moment)
{
    m_currentTime = moment;
}

void CTimePanelItem::clear()
{
    m_currentTime = QDateTime();
    m_segments.clear();
    m_highlights.clear();
}

void CTimePanelItem::clearHighlight()
{
    m_highlights.clear();
}

QDateTime CTimePanelItem::paintedEnd(const QDateTime &end)
{
    if (end.time() == QTime(0, 0))
        return QDateTime(end.date(), QTime(23, 59, 59));
    return end;
}

QDateTime CTimePanelItem::cursorTime() const
{
    if (m_currentTime.isValid())
        return m_currentTime;
    const QDate day = m_axis ? m_axis->centreMoment().date() : QDate();
    return QDateTime(day, QTime(0, 0, 1));
}

void CTimePanelItem::paintSegment(QPainter &painter, const TimeSegment &segment) const
{
    const int left = m_axis->timeToX(segment.span.begin);
    const int right = m_axis->timeToX(paintedEnd(segment.span.end));
    painter.fillRect(QRect(QPoint(left, 0), QPoint(right, height() - 4)), segment.colour);
}

void CTimePanelItem::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_axis)
        return;
    QPainter painter(this);
    painter.setOpacity(0.5);
    painter.drawRect(0, 0, width() - 1, height() - 4);
    for (const TimeSegment &segment : m_segments)
        paintSegment(painter, segment);
    for (const TimeSegment &segment : m_highlights)
        paintSegment(painter, segment);

    painter.setOpacity(1);
    painter.setPen(m_cursorColour);
    const QDateTime cursor = cursorTime();
    const int x = m_axis->timeToX(cursor);
    painter.drawText(x, height() / 2, cursor.toString(QStringLiteral("hh:mm:ss")));
    painter.drawLine(x, 0, x, height());
}
