#pragma once

#include "CConfigPageBase.h"

#include <QString>
#include <QToolButton>
#include <initializer_list>

// The fixed 80 x 35 buttons of the configuration containers and their
// picture dialogs (Apply, OK, Cancel, Clear); the object name picks the
// skin's style rule.
inline QToolButton *makeContainerButton(QWidget *parent, const QString &text,
                                        const QString &objectName = QStringLiteral("NormalControlButton"))
{
    auto *made = new QToolButton(parent);
    made->setText(text);
    made->setFixedSize(80, 35);
    made->setObjectName(objectName);
    return made;
}

// A tab container's own Apply, OK and Cancel stand for its pages' rows, so
// that one row shows: the pages' standard buttons are hidden.
inline void hidePageButtonRows(std::initializer_list<CConfigPageBase *> pages)
{
    for (CConfigPageBase *page : pages)
        for (QToolButton *button : {page->toolButtonApply, page->toolButtonOK, page->toolButtonCancel})
            if (button)
                button->hide();
}
