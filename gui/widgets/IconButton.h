#pragma once

#include <QToolButton>

// The clear button inside the filter box; it fades in and out.
class IconButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(float fader READ fader WRITE setFader)
public:
    explicit IconButton(QWidget *parent);

    float fader() const { return m_fader; }
    void setFader(float value);
    // Animates the fader to 1 (visible) or 0 over 160 ms.
    void fadeTo(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_fader = 0.0f;
};
