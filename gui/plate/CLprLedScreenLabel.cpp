#include "CLprLedScreenLabel.h"

#include "CMainIni.h"

#include <QPainter>
#include <QTimerEvent>

namespace {
constexpr int kScrollIntervalMs = 50;
constexpr int kScrollStep = 2;
// A scrolling line starts again once its right end has passed this far
// short of the right border.
constexpr int kRestartMargin = 10;
} // namespace

CLprLedScreenLabel::CLprLedScreenLabel(QWidget *parent) : QLabel(parent) {}

QFont CLprLedScreenLabel::paintFont()
{
    QFont font;
    font.setPointSize(kPaintPointSize);
    font.setBold(false);
    return font;
}

// The screen's metrics are those of the configured GUI font size; scaled to
// the painting size. A font size of 0 (or a missing setting) would divide by
// zero: the width is then measured in the painting font itself.
int CLprLedScreenLabel::paintedWidth(const QString &text, const QFontMetrics &metrics)
{
    const int fontSize = CMainIni::getFontSize();
    if (fontSize <= 0)
        return QFontMetrics(paintFont()).horizontalAdvance(text);
    return metrics.horizontalAdvance(text) * kPaintPointSize / fontSize;
}

void CLprLedScreenLabel::setLineTexts(const QString &first, const QString &second)
{
    m_firstText = first;
    m_secondText = second;
    const QFontMetrics metrics = fontMetrics();
    m_firstWidth = paintedWidth(first, metrics);
    m_secondWidth = paintedWidth(second, metrics);
    const int half = height() / 2;
    m_firstRect = QRect(0, 0, width(), half);
    m_secondRect = QRect(0, half, width(), half);
}

void CLprLedScreenLabel::startScroll()
{
    if (m_timerId == 0)
        m_timerId = startTimer(kScrollIntervalMs);
}

void CLprLedScreenLabel::stopScroll()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

void CLprLedScreenLabel::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QLabel::timerEvent(event);
        return;
    }
    update();
    m_firstRect = scrollRect(m_firstRect, m_firstWidth);
    m_secondRect = scrollRect(m_secondRect, m_secondWidth);
}

QRect CLprLedScreenLabel::scrollRect(const QRect &rect, int textWidth) const
{
    if (width() >= textWidth)
        return rect;
    const int left = rect.left() + textWidth < width() - kRestartMargin ? 0 : rect.left() - kScrollStep;
    return QRect(left, rect.top(), textWidth, rect.height());
}

void CLprLedScreenLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0));
        painter.setFont(paintFont());
        painter.setPen(QColor(255, 0, 0));
        if (!m_firstText.isEmpty())
            painter.drawText(m_firstRect, Qt::AlignCenter, m_firstText);
        if (!m_secondText.isEmpty())
            painter.drawText(m_secondRect, Qt::AlignCenter, m_secondText);
    }
    QLabel::paintEvent(event);
}
