#pragma once

#include <QObject>

class QTimeEdit;

// Lets typed digits reach a time editor that was clicked into. A click puts
// the cursor inside a section that is already full ("00"), and the editor
// refuses any digit that would make it longer: arrow keys worked, typing
// did nothing. After a click or a focus change the section under the cursor
// is selected, so the digits typed replace it, as after Tab.
class CTimeEditTyping : public QObject
{
    Q_OBJECT
public:
    static void install(QTimeEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CTimeEditTyping(QTimeEdit *edit);
    void selectCurrentSection();

    QTimeEdit *m_edit;
};
