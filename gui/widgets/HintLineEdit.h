#pragma once

#include <QLineEdit>

// Line edit of the filter box that can refuse the focus it would get from
// window activation or a pop-up, unless the mouse is over it.
class HintLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit HintLineEdit(QWidget *parent);

    bool focusRefusal() const { return m_refuseFocus; }
    void setFocusRefusal(bool refuse);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    Qt::FocusPolicy m_defaultFocusPolicy;
    bool m_refuseFocus = false;
};
