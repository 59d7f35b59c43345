#pragma once

#include <QWidget>

// A small drawing of a window layout: the grid lines of 4 to 64 equal
// windows, or a large window with five (6) or seven (8) small ones.
class CTourNodeWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CTourNodeWnd(QWidget *parent);

    void setWndCount(int count) { m_count = count; }
    int wndCount() const { return m_count; }

signals:
    // The preview has no control of its own; tiles open their project on a click.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_count = 4;
};
