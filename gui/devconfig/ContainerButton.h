#pragma once

#include <QString>
#include <QToolButton>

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
