#include "CDateTimeTyping.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

void CDateTimeTyping::installOnApplication()
{
    if (!qApp || qApp->findChild<CDateTimeTyping *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new CDateTimeTyping(qApp));
}

bool CDateTimeTyping::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the program passes here: the cheap test comes first.
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::FocusIn)
        return false;
    if (QDateTimeEdit *box = boxOf(watched)) {
        // The box places its cursor while it handles the event: select once
        // it has, on the next pass of the event loop.
        QMetaObject::invokeMethod(box, [box] { selectSectionUnderCursor(box); }, Qt::QueuedConnection);
    }
    return false;
}

QDateTimeEdit *CDateTimeTyping::boxOf(QObject *watched)
{
    if (auto *box = qobject_cast<QDateTimeEdit *>(watched))
        return box;
    if (qobject_cast<QLineEdit *>(watched))
        return qobject_cast<QDateTimeEdit *>(watched->parent());
    return nullptr;
}

void CDateTimeTyping::selectSectionUnderCursor(QDateTimeEdit *box)
{
    if (box->hasFocus())
        box->setSelectedSection(box->currentSection());
}
