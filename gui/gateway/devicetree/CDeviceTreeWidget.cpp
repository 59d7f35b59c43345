#include "CDeviceTreeWidget.h"

#include "CDeviceTree.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CMyListView.h"
#include "FancyMessageBox.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const int kTitleHeight = 25;
const int kRemoveCommand = 0;

void addDeviceChannels(const QStandardItem *device, bool whole, QList<QPair<long, int>> &channels)
{
    const long id = device->data(Role_Id).toLongLong();
    if (whole || device->checkState() == Qt::Checked) {
        if (device->data(Role_Camera).toInt() == 1) {
            channels.append({id, 0});
            return;
        }
        for (int row = 0; row < device->rowCount(); ++row)
            channels.append({id, row});
        return;
    }
    for (int row = 0; row < device->rowCount(); ++row)
        if (device->child(row)->checkState() == Qt::Checked)
            channels.append({id, row});
}
} // namespace

CDeviceTreeWidget::CDeviceTreeWidget(QWidget *parent, int mode) : QFrame(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("DeviceTreeWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton *devicesButton = addTitleButton(tr("Devices"));
    m_tree = new CDeviceTree(this, mode);
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tree->setObjectName(QStringLiteral("DeviceProjectTable"));
    layout->addWidget(m_tree);
    QToolButton *viewButton = addTitleButton(tr("View"));
    m_viewList = new CMyListView(this);
    m_viewList->setObjectName(QStringLiteral("ViewProjectTable"));
    m_viewList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_viewList->setModel(CModelManager::Instance()->getModel(Model_ViewProjects));
    m_viewList->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(m_viewList);
    m_viewList->hide();

    m_removeAction = new QAction(tr("Remove"), this);
    connect(m_removeAction, &QAction::triggered, this, [this] { onViewCommand(kRemoveCommand); });
    connect(devicesButton, &QToolButton::clicked, this, [this] {
        m_tree->show();
        m_viewList->hide();
    });
    connect(viewButton, &QToolButton::clicked, this, [this] {
        m_tree->hide();
        m_viewList->show();
    });
    connectTree();
    connect(m_viewList, &QListView::doubleClicked, this, &CDeviceTreeWidget::onViewRowDoubleClicked);
    connect(m_viewList, &QListView::clicked, this, &CDeviceTreeWidget::onViewRowClicked);
    connect(m_viewList, &CMyListView::rightClicked, this, &CDeviceTreeWidget::onViewRightClicked);
    if (mode == 1 || mode == 2 || mode == 3 || mode == 8 || mode == 9) {
        devicesButton->hide();
        viewButton->hide();
        m_viewList->hide();
    }
}

QToolButton *CDeviceTreeWidget::addTitleButton(const QString &text)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("DeviceTreeTitleButton"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(kTitleHeight);
    button->setText(text);
    layout()->addWidget(button);
    return button;
}

void CDeviceTreeWidget::connectTree()
{
    connect(m_tree, &CDeviceTree::realPlay, this, &CDeviceTreeWidget::realPlay);
    connect(m_tree, &CDeviceTree::stopRealPlay, this, &CDeviceTreeWidget::stopRealPlay);
    connect(m_tree, &CDeviceTree::playDevice, this, &CDeviceTreeWidget::playDevice);
    connect(m_tree, &CDeviceTree::stopDevice, this, &CDeviceTreeWidget::stopDevice);
    connect(m_tree, &CDeviceTree::rebootDevice, this, &CDeviceTreeWidget::rebootDevice);
    connect(m_tree, &CDeviceTree::synDeviceTime, this, &CDeviceTreeWidget::synDeviceTime);
    connect(m_tree, &CDeviceTree::devAlarmOut, this, &CDeviceTreeWidget::devAlarmOut);
    connect(m_tree, &CDeviceTree::syncDeviceTimeByGroup, this, &CDeviceTreeWidget::syncDeviceTimeByGroup);
    connect(m_tree, &CDeviceTree::talk, this, &CDeviceTreeWidget::talk);
    connect(m_tree, &CDeviceTree::removeGroup, this, &CDeviceTreeWidget::removeGroup);
    connect(m_tree, &CDeviceTree::doubleClickedChannel, this, &CDeviceTreeWidget::doubleClickedChannel);
    connect(m_tree, &CDeviceTree::channelClicked, this, &CDeviceTreeWidget::channelClicked);
    connect(m_tree, &CDeviceTree::clearSourcetable, this, &CDeviceTreeWidget::clearSourcetable);
    connect(m_tree, &CDeviceTree::addDeviceToChronotab, this, &CDeviceTreeWidget::addDeviceToChronotab);
    connect(m_tree, &CDeviceTree::dragStart, this, &CDeviceTreeWidget::dragStart);
    connect(m_tree, &CDeviceTree::autoRealPlayByGroup, this, &CDeviceTreeWidget::autoRealPlayByGroup);
    connect(m_tree, &CDeviceTree::loginDevice, this, &CDeviceTreeWidget::loginDevice);
    connect(m_tree, &CDeviceTree::logoutDevice, this, &CDeviceTreeWidget::logoutDevice);
    connect(m_tree, &CDeviceTree::changedCheck, this, &CDeviceTreeWidget::onChangedCheck);
}

QList<QPair<long, int>> CDeviceTreeWidget::checkedChannels(bool wholeGroups) const
{
    QList<QPair<long, int>> channels;
    QStandardItemModel *model = CModelManager::Instance()->getModel(Model_CheckDeviceTree);
    if (!model)
        return channels;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *group = model->item(row);
        if (group->data(Role_ItemKind).toInt() != ItemKind_Group)
            continue;
        const bool whole = wholeGroups && group->checkState() == Qt::Checked;
        for (int child = 0; child < group->rowCount(); ++child)
            addDeviceChannels(group->child(child), whole, channels);
    }
    return channels;
}

QList<QPair<long, int>> CDeviceTreeWidget::getSelectedChannels() const
{
    return checkedChannels(false);
}

void CDeviceTreeWidget::announce(const QList<QPair<long, int>> &channels,
                                 void (CDeviceTreeWidget::*signal)(long, int))
{
    for (const auto &channel : channels)
        emit(this->*signal)(channel.first, channel.second);
    if (channels.isEmpty())
        FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
    else
        emit noticeHasSelectedChannels(true);
}

void CDeviceTreeWidget::onGetSelectedChannels()
{
    announce(checkedChannels(false), &CDeviceTreeWidget::channelSelected);
}

void CDeviceTreeWidget::onChangedCheck(const QModelIndex &)
{
    announce(checkedChannels(true), &CDeviceTreeWidget::changedChannelCheck);
}

void CDeviceTreeWidget::onChangeDeviceTreeStatue(int) {}

void CDeviceTreeWidget::onViewRowDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    emit doubleClickedView(index.data(Role_ViewProjectId).toInt());
    m_viewRow = index;
}

void CDeviceTreeWidget::onViewRowClicked(const QModelIndex &index)
{
    if (index.isValid())
        m_viewRow = index;
}

void CDeviceTreeWidget::onViewRightClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_viewRow = index;
    QMenu menu(this);
    menu.addAction(m_removeAction);
    menu.exec(QCursor::pos());
}

void CDeviceTreeWidget::onViewCommand(int command)
{
    if (!m_viewRow.isValid() || command != kRemoveCommand)
        return;
    const int id = m_viewRow.data(Role_ViewProjectId).toInt();
    if (CGlobalLogic::Instance()->removeViewProject(id) > 0)
        CModelManager::Instance()->getModel(Model_ViewProjects)->removeRow(m_viewRow.row());
}

void CDeviceTreeWidget::onSelectDeviceChannel(long device, int channel)
{
    QStandardItem *item = CModelManager::Instance()->findDeviceItem(Model_DeviceTree, device);
    if (!item)
        return;
    if (item->data(Role_Camera).toInt() == 1 && item->rowCount() == 0) {
        m_tree->selectItem(item);
        return;
    }
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row);
        if (child->data(Role_ItemKind).toInt() == ItemKind_Channel && child->data(Role_Id).toInt() == channel) {
            m_tree->selectItem(child);
            return;
        }
    }
}

void CDeviceTreeWidget::selectDevice(long device)
{
    m_tree->selectDevice(device);
}

void CDeviceTreeWidget::showEvent(QShowEvent *) {}
