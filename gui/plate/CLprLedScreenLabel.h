#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

// A preview of the camera's two-line LED screen: red text on black at 25
// points, each line centred in its half; a line wider than the screen scrolls
// to the left, 2 pixels every 50 ms, and starts again at the left edge.
class CLprLedScreenLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CLprLedScreenLabel(QWidget *parent);

    void setLineTexts(const QString &first, const QString &second);
    void startScroll();
    void stopScroll();

    QString firstLine() const { return m_firstText; }
    QString secondLine() const { return m_secondText; }
    bool isScrolling() const { return m_timerId != 0; }
    QRect firstRect() const { return m_firstRect; }
    // The widths of the lines at the painting size, in pixels.
    int firstWidth() const { return m_firstWidth; }
    int secondWidth() const { return m_secondWidth; }

    static constexpr int kPaintPointSize = 25;

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect scrollRect(const QRect &rect, int textWidth) const;
    static QFont paintFont();
    static int paintedWidth(const QString &text, const QFontMetrics &metrics);

    QString m_firstText;
    QString m_secondText;
    int m_timerId = 0;
    int m_firstWidth = 0;
    int m_secondWidth = 0;
    QRect m_firstRect;
    QRect m_secondRect;
};
