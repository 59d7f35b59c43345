#pragma once

#include "CDropWidget.h"
#include "TavrinTypes.h"

#include <QAbstractItemDelegate>
#include <QModelIndex>

class CTourConfigWidget;
class QMenu;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

// The "Tour Config" page: the tour groups (tour tasks) under one root item,
// added with a free default name, renamed in place and deleted with their
// projects; the selected group's projects on the right.
class CTourInfoList : public CDropWidget
{
    Q_OBJECT
public:
    static constexpr int GroupIdRole = Qt::UserRole + 3;
    static constexpr int MaxDefaultNumber = 255;

    explicit CTourInfoList(QWidget *parent);

    QTreeView *tree() const { return m_tree; }
    QStandardItemModel *model() const { return m_model; }
    QStandardItem *rootItem() const;
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    CTourConfigWidget *projectList() const { return m_projectList; }
    // The actions the context menu offers for the current item.
    QStringList contextMenuTexts();

public slots:
    void onTourGroupAdded(Tavrin_TourGroupInfo group);
    void onTourGroupRemove(int groupId);
    void onAddGroup();
    void onGroupRemoved();
    void onGroupEdit(QStandardItem *item);
    void onCloseEditGroupName(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    void onEditClicked(const QModelIndex &index);
    void onEdit();
    void onCurrentChanged(const QModelIndex &index);
    void ShowContextMenu(const QPoint &point);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void showGroupProjects(int groupId);
    void fillContextMenu(QMenu &menu);
    void restoreOldName(QStandardItem *item, const QString &message);

    QStandardItemModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    CTourConfigWidget *m_projectList = nullptr;
    Tavrin_TourGroupInfo m_group;
    QString m_oldName;
};
