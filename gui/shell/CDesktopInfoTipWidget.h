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

signals:
    void showFunction(int pageId);
    void setActionText(const QString &text);

public slots:
    void onUpdateUnprocessedInfoNum(int rows, int unprocessed);
    void onSetAlarmTipWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_movieLabel;
    QLabel *m_info;
    QMovie *m_movie;
    bool m_shown = true;
    QMenu *m_menu = nullptr;
    QPoint m_dragOffset;
};
