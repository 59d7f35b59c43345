#pragma once

#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QPair>

class CDeviceTree;
class CMyListView;
class QAction;
class QStandardItemModel;
class QToolButton;

// The device panel at the side of a page: "Devices" tree and "View" list of
// saved view projects; forwards the tree's operations to the page.
class CDeviceTreeWidget : public QFrame
{
    Q_OBJECT
public:
    CDeviceTreeWidget(QWidget *parent, int mode);

    // Checked channels of the checkable tree in tree order; the channel is
    // the child's row.
    QList<QPair<long, int>> getSelectedChannels() const;
    void selectDevice(long device);
    CDeviceTree *tree() const { return m_tree; }
    CMyListView *viewList() const { return m_viewList; }

signals:
    void realPlay(long device, int channel, int stream, int source);
    void stopRealPlay(long device, int channel);
    void playDevice(long device, int stream);
    void stopDevice(long device);
    void rebootDevice(long device);
    void synDeviceTime(long device);
    void devAlarmOut(long device, int output);
    void syncDeviceTimeByGroup(long group);
    void talk(long device);
    void removeGroup(long group);
    void channelSelected(long device, int channel);
    void noticeHasSelectedChannels(bool selected);
    void changedChannelCheck(long device, int channel);
    void channelClicked(long device, int channel);
    void doubleClickedChannel(long device, int channel);
    void clearSourcetable();
    void doubleClickedView(int view);
    void addDeviceToChronotab(long device, int channel, const QString &name);
    void dragStart(long device, int channel, int mode);
    void autoRealPlayByGroup(long group, int stream);
    void loginDevice(long device);
    void logoutDevice(long device);

public slots:
    void onGetSelectedChannels();
    void onChangedCheck(const QModelIndex &index);
    void onChangeDeviceTreeStatue(int state);
    void onViewRowDoubleClicked(const QModelIndex &index);
    void onViewRowClicked(const QModelIndex &index);
    void onViewRightClicked(const QModelIndex &index);
    void onViewCommand(int command);
    void onSelectDeviceChannel(long device, int channel);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *addTitleButton(const QString &text);
    void connectTree();
    // Walks the checkable tree; a checked group takes all its devices'
    // channels when wholeGroups is set.
    QList<QPair<long, int>> checkedChannels(bool wholeGroups) const;
    void announce(const QList<QPair<long, int>> &channels, void (CDeviceTreeWidget::*signal)(long, int));

    CDeviceTree *m_tree = nullptr;
    int m_mode;
    CMyListView *m_viewList = nullptr;
    QAction *m_removeAction = nullptr;
    QModelIndex m_viewRow;
};
