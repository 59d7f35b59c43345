#include "FancyActionBar.h"

#include "FancyToolButton.h"

#include <QAction>
#include <QHBoxLayout>

FancyActionBar::FancyActionBar(QWidget *parent) : QWidget(parent), m_actionsLayout(new QHBoxLayout)
{
    setObjectName("actionbar");
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(m_actionsLayout);
    layout->addSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setContentsMargins(0, 2, 0, 0);
}

void FancyActionBar::appendButton(QAction *action)
{
    insertButton(m_actionsLayout->count(), action);
}

void FancyActionBar::insertButton(int index, QAction *action)
{
    auto *button = new FancyToolButton(this);
    button->setDefaultAction(action);
    connect(action, &QAction::changed, button, &FancyToolButton::actionChanged);
    m_actionsLayout->insertWidget(index, button, 0);
}

QSize FancyActionBar::minimumSizeHint() const
{
    return sizeHint();
}

void FancyActionBar::paintEvent(QPaintEvent *)
{
}
