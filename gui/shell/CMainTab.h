#pragma once

#include "FuncWidgetType.h"

#include <QPoint>
#include <QWidget>

class QMouseEvent;
class QToolButton;

// One tab of the main tab bar: a checkable picture button with the
// function's title under its icon, and a close button over its top-right
// corner shown while the mouse is over a closable tab. The current closable
// tab can be dragged out of its window.
class CMainTab : public QWidget
{
    Q_OBJECT
public:
    explicit CMainTab(QWidget *parent);

    void setTabInfo(const sTabInfo &info, QSize iconSize);
    const sTabInfo &tabInfo() const { return m_info; }
    QToolButton *tabButton() const { return m_button; }
    QToolButton *closeButton() const { return m_closeButton; }

signals:
    void clicked(bool checked);
    void closed(QToolButton *tabButton);
    void dropWidget(sTabInfo info, int mode);

public slots:
    void onClosed();
    void onToggled(bool checked);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPixmap dragPicture() const;
    void notePress(const QMouseEvent *event, QPoint at);
    // Runs the tab's drag once the left button has moved far enough from
    // the press on the current closable tab; true when a drag ran.
    bool dragIfMoved(const QMouseEvent *event, QPoint at);

    QToolButton *m_button;
    QToolButton *m_closeButton;
    QPoint m_pressPos;
    bool m_dragEnded = false; // a drag ran since the last press
    sTabInfo m_info;
};
