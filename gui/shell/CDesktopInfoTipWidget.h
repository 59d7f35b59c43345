#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QMenu;
class QMovie;

// The desktop alarm tip: a small always-on-top window outside the main
// window with an alarm animation and the number of unprocessed alarms (red
// and moving while there are any). A double click opens the alarm list; it
// can be dragged, and hidden from its own menu or the tray menu.
class CDesktopInfoTipWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDesktopInfoTipWidget(QWidget *parent);

    QLabel *countLabel() const { return m_info; }
    QMovie *movie() const { return m_movie; }
    bool isShownFlag() const { return m_shown; }
    // Keeps the tip stacked over window (the main window) also where a
    // window manager puts a frameless window that fills the screen above the
    // windows that only ask to stay on top: the tip is its transient while
    // the window is not minimised, and floats alone while it is. While a
    // window of the program that stays on top of the others shows (the video
    // grid in full screen), the tip stays over that one.
    void stayOver(QWidget *window);

signals:
    void showFunction(int pageId);
    void setActionText(const QString &text);

public slots:
    void onUpdateUnprocessedInfoNum(int rows, int unprocessed);
    void onSetAlarmTipWidget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followWindow();
    void followWindowSoon();
    QWidget *windowToStayOver() const;

    QWidget *m_over = nullptr;
    QLabel *m_movieLabel;
    QLabel *m_info;
    QMovie *m_movie;
    bool m_shown = true;
    QMenu *m_menu = nullptr;
    QPoint m_dragOffset;
    bool m_dragged = false; // the tip moved since the last left press
    bool m_followQueued = false;
};
