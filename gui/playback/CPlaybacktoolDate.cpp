#include "CPlaybacktoolDate.h"

#include <QDateEdit>
#include <QHBoxLayout>

CPlaybacktoolDate::CPlaybacktoolDate(QWidget *parent) : QWidget(parent), m_dateEdit(new QDateEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_dateEdit);
}
