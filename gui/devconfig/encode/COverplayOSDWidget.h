#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

// One overlay text on a channel's preview (the channel title or the date and
// time): a white box with a line of black text that the operator drags
// inside the preview rectangle. The page reads back the recorded position.
class COverplayOSDWidget : public QWidget
{
    Q_OBJECT
public:
    // A CJK-capable family the setup installs (fonts-droid-fallback), so that
    // Chinese device titles show as glyphs.
    static QString fontFamily();
    static constexpr int kPointSize = 19;

    COverplayOSDWidget(QWidget *parent, int kind);

    // The preview rectangle (parent coordinates) and the text; records the
    // current position as the one the page reads.
    void setPreviewArea(int x, int y, int w, int h, const QString &text);
    QString text() const { return m_shownText; }
    QPoint recordedPosition() const { return m_anchor; }
    QRect area() const { return m_area; }
    int kind() const { return m_kind; }
    bool isDragging() const { return m_dragging; }
    // The pixel width of a text in the box's font.
    int textWidth(const QString &text) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_anchor;
    QRect m_startGeometry;
    QLabel *m_label;
    QString m_shownText;
    int m_kind;
    bool m_dragging = false;
    QRect m_area;
};
