#pragma once

#include <QStyledItemDelegate>

// The LAN table's address cell editor: opens CModifyIPWidget over the cell
// and passes on each address change it reports. The widget saves the change
// itself; the page stores the new values in the table.
class CItemModifyIPDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kEditorWidth = 170;
    static constexpr int kEditorHeight = 154;

    explicit CItemModifyIPDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    void ipSaved(int row, QString ip, int port, QString subMask, QString gateway);

public slots:
    void onCloseEditor(QWidget *editor);
};
