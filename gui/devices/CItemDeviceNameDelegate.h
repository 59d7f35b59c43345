#pragma once

#include <QStyledItemDelegate>

// The in-cell editor of a device name: a line edit whose placeholder text
// carries the edited row, so the page that checks the name when the editor
// closes knows which row to restore.
class CItemDeviceNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CItemDeviceNameDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
