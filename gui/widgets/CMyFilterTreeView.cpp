#include "CMyFilterTreeView.h"

#include "CMyFilterProxyModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>

CMyFilterTreeView::CMyFilterTreeView(QWidget *parent) : QTreeView(parent), m_proxy(new CMyFilterProxyModel(this))
{
    setObjectName("FileterTreeView");
    verticalScrollBar()->setObjectName("VerticalScrollBar");
    horizontalScrollBar()->setObjectName("HorizontalScrollBar");
    QTreeView::setModel(m_proxy);
    header()->hide();
    setAutoScroll(true);
    setRootIsDecorated(false);
    setEditTriggers(NoEditTriggers);
    QFont small = font();
    small.setPointSize(9);
    setFont(small);
    connect(this, &QTreeView::collapsed, this, &CMyFilterTreeView::onexpand_collapse);
    connect(this, &QTreeView::expanded, this, &CMyFilterTreeView::onexpand_collapse);
}

QSize CMyFilterTreeView::sizeHint() const
{
    QSize hint = QAbstractScrollArea::sizeHint();
    hint.setWidth(200);
    return hint;
}

void CMyFilterTreeView::setModel(QAbstractItemModel *model)
{
    m_proxy->setSourceModel(model);
}

void CMyFilterTreeView::expand()
{
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QModelIndex index = m_proxy->index(row, 0);
        if (!isExpanded(index))
            QTreeView::expand(index);
    }
}

void CMyFilterTreeView::onexpand_collapse()
{
    resizeColumnToContents(0);
}

void CMyFilterTreeView::patternChanged(const QString &pattern)
{
    // A dot means a dot (addresses); the rest keeps its pattern meaning.
    QString escaped = pattern;
    escaped.replace(".", "\\.");
    QRegularExpression filter(escaped, QRegularExpression::CaseInsensitiveOption);
    // A pattern still being typed may be unfinished ("["): it matches nothing.
    if (!filter.isValid())
        filter.setPattern("(?!)");
    m_proxy->setFilterRegularExpression(filter);
}

void CMyFilterTreeView::searchActived(const QString &pattern)
{
    patternChanged(pattern);
    expand();
}

void CMyFilterTreeView::setAllHidden(bool hide)
{
    m_proxy->setRejectAll(hide);
    patternChanged(QString());
    expand();
}

void CMyFilterTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    const QModelIndex current = currentIndex();
    if (current.isValid() && !visualRect(current).contains(event->position().toPoint()))
        return;
    if (!current.isValid())
        return;
    if (event->buttons() == Qt::RightButton)
        emit rightClicked(current);
    else if (event->buttons() == Qt::LeftButton)
        emit leftClicked(current);
}

void CMyFilterTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    const QRect rect = visualRect(index);
    const QVariant state = index.data(Qt::CheckStateRole);
    if (index.isValid() && state.isValid() && pos.x() >= rect.left() && pos.x() < rect.left() + 25
        && pos.y() >= rect.top() && pos.y() <= rect.bottom()) {
        const Qt::CheckState next = state.toInt() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
        model()->setData(index, next, Qt::CheckStateRole);
        emit checkChanged(index);
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void CMyFilterTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
}
