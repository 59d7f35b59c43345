#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Moves a rule-drawing dialog with the mouse pressed anywhere outside its
// drawing label, and only while the pointer is outside the label, by the
// dialog's own move rather than the window system's, so that the label's
// presses and moves (which reach the dialog when the label leaves them)
// only ever draw.
class CRuleDialogDragger : public QObject
{
    Q_OBJECT
public:
    CRuleDialogDragger(QWidget *dialog, QWidget *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_dialog;
    QWidget *m_label;
    bool m_dragging = false;
    QPoint m_grabOffset; // the pointer's global place less the dialog's place
};
