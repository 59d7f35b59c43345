#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps the X window of a native widget whose ancestors are alien (they have
// no window of their own) on its widget. Qt places such a window only when
// the widget's own geometry is set: moving an alien ancestor, or putting it
// into another top-level window, leaves the X window where it was, in the
// window it was in, over whatever lies there now. The follower watches the
// ancestors up to the nearest one with a window and, whenever one of them
// moves, is shown or changes its parent, puts the X window back: into the
// window that now holds the widget, at the widget's place in it.
class CNativeWindowFollower : public QObject
{
    Q_OBJECT
public:
    // Gives the widget an X window of its own, and none to its ancestors or
    // siblings, and follows it for its life (the follower is a child of it).
    static WId makeNative(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CNativeWindowFollower(QWidget *native);
    void watchAncestors();
    void placeWindow();

    QWidget *m_native;
    QList<QPointer<QWidget>> m_watched;
};
