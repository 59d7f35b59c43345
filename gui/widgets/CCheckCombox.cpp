#include "CCheckCombox.h"

#include "SkinColor.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QIcon>
#include <QMouseEvent>

namespace {
QIcon tickIcon(bool checked)
{
    return QIcon(getSkinFolder() + (checked ? QStringLiteral("/icons/check.png") : QStringLiteral("/icons/uncheck.png")));
}

QString packedState(const QString &id1, const QString &id2, bool checked)
{
    return QStringLiteral("%1:%2:%3").arg(id1, id2, checked ? QStringLiteral("1") : QStringLiteral("0"));
}
} // namespace

bool CCheckCombox::ItemState::isAll() const
{
    const QString all = QString::number(kAllId);
    return id1 == all && id2 == all;
}

CCheckCombox::CCheckCombox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &CCheckCombox::checkedStateChange, this, &CCheckCombox::onCheckedStateChange);
}

void CCheckCombox::addCheckItem(const QString &text, bool checked, long id1, int id2)
{
    addItem(tickIcon(checked), text, packedState(QString::number(id1), QString::number(id2), checked));
}

CCheckCombox::ItemState CCheckCombox::itemState(int index) const
{
    const QStringList fields = itemData(index).toString().split(QLatin1Char(':'));
    ItemState state;
    state.id1 = fields.value(0);
    state.id2 = fields.value(1);
    state.checked = fields.value(2).toInt() != 0;
    return state;
}

// Icon and data change together, so that they always agree.
void CCheckCombox::writeItem(int index, const ItemState &state)
{
    setItemIcon(index, tickIcon(state.checked));
    setItemData(index, packedState(state.id1, state.id2, state.checked));
}

void CCheckCombox::setItemChecked(int index, bool checked)
{
    if (index < 0 || index >= count())
        return;
    ItemState state = itemState(index);
    state.checked = checked;
    writeItem(index, state);
}

// An item that is not enabled is offered for reading only: it keeps its tick.
void CCheckCombox::toggleItem(int index)
{
    if (index < 0 || index >= count() || !(model()->flags(model()->index(index, modelColumn())) & Qt::ItemIsEnabled))
        return;
    ItemState state = itemState(index);
    state.checked = !state.checked;
    writeItem(index, state);
    if (state.isAll())
        emit checkedStateChange(index, state.checked);
}

void CCheckCombox::onCheckedStateChange(int, bool checked)
{
    for (int i = 0; i < count(); ++i) {
        ItemState state = itemState(i);
        if (state.isAll())
            continue;
        state.checked = checked;
        writeItem(i, state);
    }
}

bool CCheckCombox::inTickBand(int x) const
{
    return x >= 0 && x <= iconSize().width();
}

// A press on the closed box in the tick band toggles the shown item and
// leaves the list closed.
void CCheckCombox::mousePressEvent(QMouseEvent *event)
{
    if (inTickBand(int(event->position().x()))) {
        toggleItem(currentIndex());
        return;
    }
    QComboBox::mousePressEvent(event);
}

// The list closes after every click on an entry; a click in the tick band
// toggles that entry and keeps the list open instead.
void CCheckCombox::hidePopup()
{
    const int x = QCursor::pos().x() - mapToGlobal(QPoint(0, 0)).x();
    if (inTickBand(x)) {
        toggleItem(view()->currentIndex().row());
        return;
    }
    QComboBox::hidePopup();
}
