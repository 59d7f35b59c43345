#pragma once

#include <QObject>

class QDateTimeEdit;

// Lets typed digits reach a date or time box that was clicked into. A click
// puts the cursor inside a section that is already full ("10"), and the box
// refuses any digit that would make it longer: the arrow keys worked, typing
// did nothing. After a click or a focus change the section under the cursor
// is selected, so the digits typed replace it, as after Tab.
//
// It watches the whole application, so every box takes typed digits, those
// that pages build later included: no page has to remember it.
class CDateTimeTyping : public QObject
{
    Q_OBJECT
public:
    // Once, when the program starts; a second call changes nothing.
    static void installOnApplication();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    // The box that watched belongs to: the box itself or the line edit in it.
    static QDateTimeEdit *boxOf(QObject *watched);
    static void selectSectionUnderCursor(QDateTimeEdit *box);
};
