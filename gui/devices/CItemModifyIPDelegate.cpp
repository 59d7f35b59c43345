#include "CItemModifyIPDelegate.h"

#include "CModelManager.h"
#include "CModifyIPWidget.h"

#include <QAbstractItemView>

CItemModifyIPDelegate::CItemModifyIPDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *CItemModifyIPDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &) const
{
    // The editor is larger than a row, so it lives on the page rather than
    // in the table's viewport that would clip it.
    QWidget *owner = qobject_cast<QWidget *>(this->parent());
    auto *editor = new CModifyIPWidget(owner ? owner : parent);
    connect(editor, &CModifyIPWidget::ipSaved, this, &CItemModifyIPDelegate::ipSaved);
    return editor;
}

void CItemModifyIPDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *widget = qobject_cast<CModifyIPWidget *>(editor);
    if (!widget)
        return;
    const QString serial = index.data(Role_Serial).toString();
    const QString mac = index.data(Role_Mac).toString();
    widget->setRow(index.row());
    widget->setDeviceKey(QStringLiteral("%1_%2").arg(serial, mac));
    widget->setIP(index.data(Role_Address).toString());
    widget->setPort(index.data(Role_Port).toInt());
    widget->setSubMask(index.data(Role_Mask).toString());
    widget->setGateway(index.data(Role_Gateway).toString());
}

void CItemModifyIPDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const {}

void CItemModifyIPDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                 const QModelIndex &) const
{
    QRect rect = option.rect;
    rect.setLeft(rect.left() - (kEditorWidth - rect.width()) / 2);
    rect.setWidth(kEditorWidth);
    rect.setHeight(kEditorHeight);
    // The cell's rectangle is in the viewport's coordinates; the editor's parent is the page.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    QWidget *owner = editor->parentWidget();
    if (view && owner && owner != view->viewport())
        rect.moveTopLeft(owner->mapFromGlobal(view->viewport()->mapToGlobal(rect.topLeft())));
    editor->setGeometry(rect);
}

void CItemModifyIPDelegate::onCloseEditor(QWidget *editor)
{
    emit closeEditor(editor, NoHint);
}
