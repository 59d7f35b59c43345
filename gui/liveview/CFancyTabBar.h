#pragma once

#include <QFrame>
#include <QPointer>

class QPropertyAnimation;

// A fading side handle docked to the right edge of an anchor widget: a
// narrow strip with an arrow that widens into a grey panel while the pointer
// moves over it and fades back to the strip within a second after it leaves.
class CFancyTabBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(float fader READ fader WRITE setFader)
public:
    static constexpr int CollapsedWidth = 12;
    static constexpr int ExpandedWidth = 80;
    static constexpr int BarHeight = 200;
    static constexpr int FadeMs = 1000;

    explicit CFancyTabBar(QWidget *parent);

    float fader() const { return m_fader; }
    void setFader(float value);

    void setAnchorWidget(QWidget *anchor);
    void setPinned(bool pinned) { m_pinned = pinned; }
    bool isCollapsed() const;
    void setCollapsed(bool collapse, bool animate);

    QPropertyAnimation *fadeAnimation() const { return m_animation; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mouseEnter();

public slots:
    void onAnimationFinished(bool fromFade);
    void onAnimationFinished();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void dockToAnchor();

    float m_fader = 1.0f;
    QPointer<QWidget> m_anchor;
    bool m_pinned = false;
    bool m_collapsed = true;
    QPropertyAnimation *m_animation;
};
