#pragma once

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QList>

class CTimeAxle;

struct TimeSpan
{
    QDateTime begin;
    QDateTime end;
};

struct TimeSegment
{
    TimeSpan span;
    QColor colour;
};

// The bar of one time-line row: coloured spans of recordings and the row's
// current-time cursor, placed through the time line's shared axis.
class CTimePanelItem : public QFrame
{
    Q_OBJECT
public:
    static constexpr int BarHeight = 20;

    explicit CTimePanelItem(QWidget *parent);

    void setAxis(CTimeAxle *axis) { m_axis = axis; }
    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }

    void addSegment(const QDateTime &begin, const QDateTime &end, const QColor &colour);
    void addHighlight(const QDateTime &begin, const QDateTime &end);
    void setCurrentTime(const QDateTime &moment);
    void clear();
    void clearHighlight();

    const QList<TimeSegment> &segments() const { return m_segments; }
    QDateTime currentTime() const { return m_currentTime; }
    // The moment at which the cursor is drawn: 00:00:01 of the axis' day when none is set.
    QDateTime cursorTime() const;
    // The end as painted: a midnight end is drawn at 23:59:59 of its own date.
    static QDateTime paintedEnd(const QDateTime &end);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintSegment(QPainter &painter, const TimeSegment &segment) const;

    QList<TimeSegment> m_segments;
    QList<TimeSegment> m_highlights;
    QDateTime m_currentTime;
    CTimeAxle *m_axis = nullptr;
    int m_row = 0;
    QColor m_cursorColour = Qt::red;
};
