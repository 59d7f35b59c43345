#include "LprForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QString>
#include <QToolButton>

namespace LprForm {

QToolButton *toolButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setMinimumSize(75, 25);
    return button;
}

QFrame *line(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QLayout *centredRow(QWidget *button)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch();
    row->addWidget(button);
    row->addStretch();
    return row;
}

} // namespace LprForm
