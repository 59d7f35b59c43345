#include "CTourInfoList.h"

#include "CGlobalLogic.h"
#include "CItemDeviceNameDelegate.h"
#include "CTourConfigWidget.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"
#include "TourBinding.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>

namespace {
// The Name field holds 64 bytes with its terminator.
constexpr int MaxNameBytes = 63;
} // namespace

CTourInfoList::CTourInfoList(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CTourInfoList"));
    buildForm();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::tourGroupAdd, this, &CTourInfoList::onTourGroupAdded);
    connect(gateway, &CGlobalLogic::tourGroupRemoved, this, &CTourInfoList::onTourGroupRemove);
    connect(m_addButton, &QPushButton::clicked, this, &CTourInfoList::onAddGroup);
    connect(m_deleteButton, &QPushButton::clicked, this, &CTourInfoList::onGroupRemoved);
    connect(m_tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &CTourInfoList::onCloseEditGroupName);
    connect(m_tree, &QTreeView::doubleClicked, this, &CTourInfoList::onEditClicked);
    connect(m_tree, &QTreeView::pressed, this, &CTourInfoList::onCurrentChanged);
    connect(m_tree, &QTreeView::customContextMenuRequested, this, &CTourInfoList::ShowContextMenu);

    gateway->loadTourGroups();
    m_tree->setCurrentIndex(rootItem()->index());
    Tavrin_TourGroupInfo first;
    if (gateway->getTourGroup(0, &first) > 0)
        m_projectList->initProjectData(first.ID, TourBinding::nameText(first.Name));
    else
        m_projectList->hide();
}

void CTourInfoList::buildForm()
{
    auto *pageLayout = new QHBoxLayout(this);
    pageLayout->setContentsMargins(10, 10, 10, 10);
    auto *frame = new QFrame(this);
    pageLayout->addWidget(frame);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(5);

    auto *left = new QFrame(frame);
    left->setObjectName(QStringLiteral("CMainFrame"));
    left->setFixedWidth(200);
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tr("Tour Task List"), left);
    title->setObjectName(QStringLiteral("UserLabel"));
    title->setFixedHeight(35);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    leftLayout->addWidget(title);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    m_addButton = new QPushButton(tr("Add"), left);
    m_deleteButton = new QPushButton(tr("Delete"), left);
    for (QPushButton *button : {m_addButton, m_deleteButton}) {
        button->setObjectName(QStringLiteral("CommonToolButton"));
        button->setFixedWidth(80);
    }
    m_deleteButton->setEnabled(false);
    buttons->addWidget(m_addButton);
    auto *gap = new QFrame(left);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    buttons->addWidget(gap);
    buttons->addWidget(m_deleteButton);
    leftLayout->addLayout(buttons);

    m_model = new QStandardItemModel(1, 1, this);
    auto *root = new QStandardItem(QIcon(getSkinPath() + QStringLiteral("/buttons/tourList.png")), tr("Tour List"));
    root->setEditable(false);
    root->setData(-1, GroupIdRole);
    m_model->setItem(0, 0, root);
    m_tree = new QTreeView(left);
    m_tree->setModel(m_model);
    m_tree->setIndentation(15);
    m_tree->setHeaderHidden(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_tree->setAutoExpandDelay(800);
    m_tree->setAnimated(true);
    m_tree->expandAll();
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setItemDelegate(new CItemDeviceNameDelegate(m_tree));
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    leftLayout->addWidget(m_tree);
    frameLayout->addWidget(left);

    auto *right = new QFrame(frame);
    auto *stack = new QStackedLayout(right);
    stack->setContentsMargins(0, 0, 0, 0);
    m_projectList = new CTourConfigWidget(right);
    stack->addWidget(m_projectList);
    frameLayout->addWidget(right);
}

QStandardItem *CTourInfoList::rootItem() const
{
    return m_model->item(0, 0);
}

void CTourInfoList::onTourGroupAdded(Tavrin_TourGroupInfo group)
{
    const QString name = TourBinding::nameText(group.Name);
    m_projectList->initProjectData(group.ID, name);
    auto *item = new QStandardItem(QIcon(getSkinPath() + QStringLiteral("/buttons/tourTask.png")), name);
    item->setEditable(true);
    item->setData(group.ID, GroupIdRole);
    rootItem()->appendRow(item);
    m_tree->expand(rootItem()->index());
    m_tree->setCurrentIndex(item->index());
}

void CTourInfoList::onTourGroupRemove(int groupId)
{
    QStandardItem *root = rootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        if (root->child(row)->data(GroupIdRole).toInt() == groupId) {
            root->removeRow(row);
            break;
        }
    }
    m_tree->setCurrentIndex(root->index());
    showGroupProjects(root->data(GroupIdRole).toInt());
}

void CTourInfoList::showGroupProjects(int groupId)
{
    Tavrin_TourGroupInfo group;
    if (CGlobalLogic::Instance()->getTourGroup(groupId, &group) > 0)
        m_projectList->initProjectData(group.ID, TourBinding::nameText(group.Name));
    else
        m_projectList->hide();
}

void CTourInfoList::onAddGroup()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    for (int i = gateway->getTourGroupCount(); i < MaxDefaultNumber; ++i) {
        const QString name = QStringLiteral("%1 %2").arg(tr("Tour Task")).arg(i + 1);
        if (gateway->isTourGroupNameExist(name))
            continue;
        m_group = Tavrin_TourGroupInfo();
        TourBinding::copyName(m_group.Name, name);
        gateway->appendTourGroup(&m_group);
        return;
    }
}

void CTourInfoList::onGroupRemoved()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->isTouring()) {
        FancyMessageBox::showMessage(tr("please stop tour first"));
        return;
    }
    gateway->removeTourGroup(m_tree->currentIndex().data(GroupIdRole).toInt());
}

void CTourInfoList::onGroupEdit(QStandardItem *)
{
}

void CTourInfoList::restoreOldName(QStandardItem *item, const QString &message)
{
    item->setText(m_oldName);
    FancyMessageBox::showMessage(message);
}

void CTourInfoList::onCloseEditGroupName(QWidget *editor, QAbstractItemDelegate::EndEditHint)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    bool numeric = false;
    const int row = line->placeholderText().toInt(&numeric);
    QStandardItem *item = numeric ? rootItem()->child(row) : nullptr;
    if (!item)
        return;
    const QString name = line->text();
    // Counted in bytes of the stored text, not in characters.
    if (name.toLocal8Bit().size() > MaxNameBytes) {
        restoreOldName(item, tr("Group Name length mast less than 64"));
        return;
    }
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->isTourGroupNameExist(name)) {
        restoreOldName(item, tr("Group name is already exist"));
        return;
    }
    m_group = Tavrin_TourGroupInfo();
    m_group.ID = item->data(GroupIdRole).toInt();
    TourBinding::copyName(m_group.Name, name);
    if (gateway->editTourGroup(m_group.ID, &m_group) == 0) {
        restoreOldName(item, tr("Group name edit failed"));
        return;
    }
    FancyMessageBox::showMessage(tr("Group name edit success"));
    m_projectList->initProjectData(m_group.ID, name);
}

void CTourInfoList::onEditClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.data(GroupIdRole).toInt() < 0)
        return;
    m_oldName = index.data(Qt::DisplayRole).toString();
    m_tree->edit(index);
}

void CTourInfoList::onEdit()
{
    onEditClicked(m_tree->currentIndex());
}

void CTourInfoList::onCurrentChanged(const QModelIndex &index)
{
    const int groupId = index.data(GroupIdRole).toInt();
    if (groupId < 0) {
        m_deleteButton->setEnabled(false);
        m_projectList->hide();
        return;
    }
    m_projectList->show();
    m_deleteButton->setEnabled(true);
    if (groupId == m_projectList->groupId())
        return;
    showGroupProjects(groupId);
    m_projectList->show();
}

QStringList CTourInfoList::contextMenuTexts()
{
    QMenu menu;
    fillContextMenu(menu);
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts << action->text();
    return texts;
}

// The root can only gain a group; a group can be renamed or deleted.
void CTourInfoList::fillContextMenu(QMenu &menu)
{
    if (m_tree->currentIndex().data(GroupIdRole).toInt() < 0) {
        connect(menu.addAction(tr("Add Group")), &QAction::triggered, this, &CTourInfoList::onAddGroup);
        return;
    }
    connect(menu.addAction(tr("Edit Group")), &QAction::triggered, this, &CTourInfoList::onEdit);
    connect(menu.addAction(tr("Delete")), &QAction::triggered, this, &CTourInfoList::onGroupRemoved);
}

void CTourInfoList::ShowContextMenu(const QPoint &point)
{
    QMenu menu(this);
    fillContextMenu(menu);
    menu.exec(m_tree->mapToGlobal(point));
}

void CTourInfoList::showEvent(QShowEvent *event)
{
    CDropWidget::showEvent(event);
    const bool touring = CGlobalLogic::Instance()->isTouring();
    setEnabled(!touring);
    if (touring)
        FancyMessageBox::showMessage(tr("please stop tour first"));
}
