#include "CTimeAxle.h"

#include "SkinColor.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr int TicksPerAxis = 12;
constexpr int DateOffset = 40;   // the date label stands this far left of the centre
}

CTimeAxle::CTimeAxle(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TimeAxle"));
    setMouseTracking(true);
    m_labelHalfWidth = fontMetrics().horizontalAdvance(QStringLiteral("00:00")) / 2;
    m_origin = QDateTime(QDate::currentDate(), QTime(12, 0, 0));
    m_centreMoment = m_origin;
    m_axisLength = width() - 2 * m_labelHalfWidth;
    recompute();
}

void CTimeAxle::recompute()
{
    m_centre = std::floor(m_axisLength / 2 + 0.5);
    m_tickWidth = int(m_axisLength / TicksPerAxis + 0.5);
    // An axis narrower than its labels still maps moments, one pixel wide.
    m_secondsPerPixel = m_span / std::max(m_axisLength, 1.0);
}

double CTimeAxle::secondsAt(double d) const
{
    if (d == 0 || m_tickWidth <= 0)
        return d * m_secondsPerPixel;
    const double ticks = std::floor(d / m_tickWidth);
    return m_tickSeconds * ticks + m_secondsPerPixel * (d - ticks * m_tickWidth);
}

int CTimeAxle::timeToX(QDateTime moment) const
{
    if (!moment.date().isValid())
        moment = QDateTime(m_centreMoment.date(), moment.time().isValid() ? moment.time() : QTime(0, 0));
    const double seconds = double(m_centreMoment.secsTo(moment));
    return int(seconds / m_secondsPerPixel + m_centre + m_labelHalfWidth - 3);
}

QDateTime CTimeAxle::xToTime(int x) const
{
    const double d = x - m_centre - m_panOffset - m_labelHalfWidth + 1;
    return m_origin.addSecs(qint64(secondsAt(d)));
}

void CTimeAxle::pan(double dx)
{
    m_panOffset = int(m_panOffset + dx);
    m_centreMoment = m_origin.addSecs(qint64(-secondsAt(m_panOffset)));
    update();
}

void CTimeAxle::setDate(const QDate &date)
{
    m_origin.setDate(date);
    m_centreMoment.setDate(date);
    update();
}

void CTimeAxle::zoomIn()
{
    if (m_span == NarrowestSpan)
        return;
    m_span /= 2;
    m_tickSeconds /= 2;
    recompute();
    m_panOffset *= 2;
    update();
}

void CTimeAxle::zoomOut()
{
    if (m_span == DaySpan)
        return;
    m_span *= 2;
    m_tickSeconds *= 2;
    recompute();
    m_panOffset /= 2;
    update();
}

void CTimeAxle::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_axisLength = width() - 2 * m_labelHalfWidth;
    recompute();
}

void CTimeAxle::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(getSkinColor(SkinColor_TitleTextColor));
    painter.translate(0, 15);
    painter.drawText(int(m_centre - DateOffset), 0, m_origin.toString(QStringLiteral("yyyy-MM-dd")));
    painter.translate(0, 15);
    // A tick width of 0 (an axis narrower than 6 pixels) would never leave the loops.
    if (m_tickWidth <= 0)
        return;
    int tickPosition = 0;
    paintTicks(painter, 1, tickPosition);
    paintTicks(painter, -1, tickPosition);
}

void CTimeAxle::paintTicks(QPainter &painter, int direction, int &tickPosition) const
{
    QTime moment = m_origin.time();
    int x = int(m_panOffset + m_centre);
    const auto inside = [&] { return direction > 0 ? tickPosition < width() : tickPosition >= 0; };
    while (inside()) {
        painter.drawText(x, 0, moment.toString(QStringLiteral("hh:mm")));
        tickPosition = int(x + m_labelHalfWidth - 1);
        painter.drawLine(tickPosition, 6, tickPosition, 10);
        moment = moment.addSecs(direction * int(m_tickSeconds));
        x += direction * m_tickWidth;
    }
}
