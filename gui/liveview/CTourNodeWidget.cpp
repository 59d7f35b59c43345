#include "CTourNodeWidget.h"

#include "CTourNodeWnd.h"
#include "TourBinding.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

CTourNodeWidget::CTourNodeWidget(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("CTourNodeWidget"));
    frame->setFixedSize(150, 115);
    outer->addWidget(frame);
    outer->addStretch();
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(5);
    m_preview = new CTourNodeWnd(frame);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_preview, 0, 0, 1, 4);
    m_name = new QLabel(QStringLiteral("Project 1"), frame);
    m_name->setFixedHeight(20);
    grid->addWidget(m_name, 1, 0);
    auto *spacer = new QFrame(frame);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(spacer, 1, 1);
    m_editButton = new QToolButton(frame);
    m_editButton->setObjectName(QStringLiteral("TabEditButton"));
    m_editButton->setFixedSize(20, 20);
    grid->addWidget(m_editButton, 1, 2);
    m_deleteButton = new QToolButton(frame);
    m_deleteButton->setObjectName(QStringLiteral("TabDeleteButton"));
    m_deleteButton->setFixedSize(20, 20);
    grid->addWidget(m_deleteButton, 1, 3);
    connect(m_editButton, &QToolButton::clicked, this, &CTourNodeWidget::onEdit);
    connect(m_deleteButton, &QToolButton::clicked, this, &CTourNodeWidget::onClose);
}

void CTourNodeWidget::setProject(int tourIndex, const Tavrin_ProjectInfo &project)
{
    m_name->setText(TourBinding::nameText(project.Name));
    m_tourIndex = tourIndex;
    m_preview->setWndCount(project.WindowMode);
}

QString CTourNodeWidget::name() const
{
    return m_name->text();
}

void CTourNodeWidget::onClose()
{
    emit remove(m_tourIndex);
}

void CTourNodeWidget::onEdit()
{
    emit edit(m_tourIndex);
}
