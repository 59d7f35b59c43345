#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPointer>

class CColorControlWidget;
class CPtzCtrlPanel;
class QAction;
class QPropertyAnimation;

// A narrow strip of checkable items at the right edge of a video area that
// opens the PTZ and colour panels beside it. It fades out when the pointer
// leaves and collapses to an arrow strip until the pointer comes back.
class SideBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(float fader READ fader WRITE setFader)
public:
    static constexpr int ItemHeight = 60;
    static constexpr int CollapsedWidth = 12;
    static constexpr int ExpandedWidth = 40;
    static constexpr int FadeMs = 1000;

    explicit SideBar(QWidget *parent);

    void addAction(QAction *action);
    QAction *addAction(const QString &text, const QIcon &icon);
    QList<QAction *> items() const { return m_items; }
    QAction *actionAt(const QPoint &pos) const;

    void setAnchor(QWidget *anchor);
    void setLockedOpen(bool locked);
    bool isCollapsed() const;
    void setCollapsed(bool collapse, bool animate);
    bool isPaintingOn() const { return m_paintingOn; }

    float fader() const { return m_fader; }
    void setFader(float value);
    QPropertyAnimation *fadeAnimation() const { return m_animation; }

    static CPtzCtrlPanel *ptzPanel();
    static CColorControlWidget *colorPanel();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mouseEnter();
    void itemPressed(QAction *item);
    void itemClicked(QAction *item);

public slots:
    void onAnimationFinished(bool check);
    void onAnimationFinished();
    void onColorContral(bool on);
    void onPTZContral(bool on);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createSharedPanels();
    void relayout();
    void placeBesideAnchor();
    int itemsTop() const;
    QRect itemRect(int index) const;
    void placePanel(QWidget *panel, int offsetY, bool on);
    void paintItem(QPainter &painter, int index, int alpha);

    float m_fader = 1.0f;
    QList<QAction *> m_items;
    QAction *m_pressed = nullptr;
    QPointer<QWidget> m_anchor;
    bool m_lockedOpen = false;
    bool m_collapsed = true;
    bool m_paintingOn = true;
    QPropertyAnimation *m_animation;
};
