#include "CTimeEditTyping.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>

// The focus comes to the editor, the clicks to the line edit inside it.
void CTimeEditTyping::install(QTimeEdit *edit)
{
    auto *typing = new CTimeEditTyping(edit);
    edit->installEventFilter(typing);
    if (auto *line = edit->findChild<QLineEdit *>())
        line->installEventFilter(typing);
}

CTimeEditTyping::CTimeEditTyping(QTimeEdit *edit) : QObject(edit), m_edit(edit) {}

bool CTimeEditTyping::eventFilter(QObject *, QEvent *event)
{
    // The editor places its cursor while it handles the event: select once
    // it has, on the next pass of the event loop.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, &CTimeEditTyping::selectCurrentSection);
    return false;
}

void CTimeEditTyping::selectCurrentSection()
{
    if (m_edit->hasFocus())
        m_edit->setSelectedSection(m_edit->currentSection());
}
