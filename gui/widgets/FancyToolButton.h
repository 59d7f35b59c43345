#pragma once

#include <QToolButton>

// Large action button of the action bar: the action's icon with a soft
// highlight that fades in under the mouse, optionally with a heading above
// and a subtitle below (action properties "titledAction", "heading",
// "subtitle").
class FancyToolButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(float fader READ fader WRITE setFader)
public:
    explicit FancyToolButton(QWidget *parent);

    float fader() const { return m_fader; }
    void setFader(float value);
    void pinVisible(bool visible);
    bool isPinned() const { return m_pinned; }

    bool event(QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void actionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool isTitled() const;
    void fadeTo(float value);

    float m_fader = 0.0f;
    bool m_pinned = false;
};
