#pragma once

#include <QFrame>

class CEmptyAreaDragger;

// Frameless top-level window with a painted gradient title band, dragged by
// any point that no child covers.
class CWindow : public QFrame
{
    Q_OBJECT
public:
    explicit CWindow(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CEmptyAreaDragger *m_dragger;
};
