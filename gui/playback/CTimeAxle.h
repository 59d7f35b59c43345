#pragma once

#include <QDateTime>
#include <QFrame>

// The time axis of the time line. It holds the one mapping between moments
// and pixel positions that every row bar of the time line shares: one day at
// start, zoomed in halving steps down to 90 minutes, panned by dragging.
class CTimeAxle : public QFrame
{
    Q_OBJECT
public:
    static constexpr double DaySpan = 86400;
    static constexpr double NarrowestSpan = 5400;

    explicit CTimeAxle(QWidget *parent);

    int timeToX(QDateTime moment) const;
    QDateTime xToTime(int x) const;
    void pan(double dx);
    void setDate(const QDate &date);
    void zoomIn();
    void zoomOut();

    double span() const { return m_span; }
    double tickSeconds() const { return m_tickSeconds; }
    int tickWidth() const { return m_tickWidth; }
    int panOffset() const { return m_panOffset; }
    double labelHalfWidth() const { return m_labelHalfWidth; }
    QDateTime centreMoment() const { return m_centreMoment; }
    QDateTime origin() const { return m_origin; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void recompute();
    // Seconds from the origin's pixel to a pixel distance d; whole ticks
    // count as whole tick seconds although the tick width is rounded.
    double secondsAt(double d) const;
    void paintTicks(QPainter &painter, int direction, int &tickPosition) const;

    double m_labelHalfWidth = 0;
    double m_axisLength = 0;
    int m_panOffset = 0;
    double m_centre = 0;
    int m_tickWidth = 0;
    double m_secondsPerPixel = 0;
    QDateTime m_origin;
    QDateTime m_centreMoment;
    double m_span = DaySpan;
    double m_tickSeconds = 7200;
};
