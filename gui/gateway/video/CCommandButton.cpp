#include "CCommandButton.h"

#include <QMouseEvent>

CCommandButton::CCommandButton(QWidget *parent)
    : QToolButton(parent)
{
    setStyleSheet(QStringLiteral("border-radius:0px;"));
}

void CCommandButton::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked(m_command, 1);
}

void CCommandButton::mouseReleaseEvent(QMouseEvent *event)
{
    QToolButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked(m_command, isCheckable() ? int(isChecked()) : 0);
}
