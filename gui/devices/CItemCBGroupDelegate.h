#pragma once

#include <QStyledItemDelegate>

// The in-cell group choice of the LAN table: a combo box of the client's
// groups that writes the chosen name and group ID back into the cell.
class CItemCBGroupDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CItemCBGroupDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
