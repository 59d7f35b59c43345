#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Lets the user drag a frameless window by any point that no child widget
// covers, as the title bar of a framed window would. The window system moves
// the window where it can (startSystemMove); elsewhere the mouse moves it.
class CEmptyAreaDragger : public QObject
{
    Q_OBJECT
public:
    explicit CEmptyAreaDragger(QWidget *window);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_enabled = true;
    bool m_dragging = false;
    QPoint m_mouseAtPress;
    QPoint m_windowAtPress;
};
