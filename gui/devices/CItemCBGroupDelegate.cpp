#include "CItemCBGroupDelegate.h"

#include "CModelManager.h"
#include "DeviceGroupList.h"

#include <QComboBox>

namespace {
// Registers the built-in group's name for translation in this context.
[[maybe_unused]] const char *const kDefaultGroup = QT_TRANSLATE_NOOP("CItemCBGroupDelegate", "Default Group");
} // namespace

CItemCBGroupDelegate::CItemCBGroupDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *CItemCBGroupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    DeviceGroupList::fill(box, "CItemCBGroupDelegate");
    return box;
}

void CItemCBGroupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor))
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CItemCBGroupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return;
    model->setData(index, box->currentText(), Qt::EditRole);
    model->setData(index, box->currentData().toInt(), Role_GroupId);
}

void CItemCBGroupDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
