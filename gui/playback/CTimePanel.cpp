#include "CTimePanel.h"

#include "CTimeAxle.h"
#include "CTimePanelItem.h"
#include "SkinColor.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {
constexpr int LabelColumnWidth = 190;
constexpr int StartRows = 4;
constexpr int HoverTextOffset = 127;
constexpr int BandHeight = 16;
}

CTimePanel::CTimePanel(QWidget *parent) : QFrame(nullptr)
{
    Q_UNUSED(parent);   // the owner's layout gives the time line its parent
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_axis = new CTimeAxle(this);
    m_tree = new QTreeWidget(this);
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->setObjectName(QStringLiteral("TimeLinePanel"));
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setIndentation(0);
    m_tree->setHeaderHidden(true);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setColumnCount(2);
    m_tree->setColumnWidth(0, LabelColumnWidth);
    m_tree->setTextElideMode(Qt::ElideMiddle);
    m_tree->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_tree->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_axis->installEventFilter(this);
    addRows(StartRows);
    setCurrentRow(0);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CTimePanel::onCurrentChuanged);
}

void CTimePanel::addRow(QString name)
{
    const int row = rowCount();
    if (name.isNull())
        name = tr("(%1)").arg(row + 1);
    auto *item = new QTreeWidgetItem(m_tree);
    item->setTextAlignment(0, Qt::AlignCenter);
    item->setText(0, name);
    auto *bar = new CTimePanelItem(nullptr);
    bar->setObjectName(name);
    bar->setAxis(m_axis);
    bar->setRow(row);
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    m_tree->setItemWidget(item, 1, bar);
    m_rowBars.append(bar);
    m_rowNames.append(name);
}

void CTimePanel::addRows(int count)
{
    for (int i = 0; i < count; ++i)
        addRow(QString());
}

void CTimePanel::addRows(const QStringList &names)
{
    for (const QString &name : names)
        addRow(name);
}

int CTimePanel::currentRow() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    return item ? m_tree->indexOfTopLevelItem(item) : -1;
}

CTimePanelItem *CTimePanel::rowBar(int row) const
{
    return hasRow(row) ? m_rowBars.at(row) : nullptr;
}

void CTimePanel::setRowText(int row, const QString &text)
{
    QTreeWidgetItem *item = m_tree->topLevelItem(row);
    if (row < 0 || row >= m_rowNames.size() || !item)
        return;
    item->setText(0, text.isEmpty() ? m_rowNames.at(row) : tr("%1 %2").arg(m_rowNames.at(row), text));
}

void CTimePanel::setDate(const QDate &date)
{
    m_axis->setDate(date);
    for (CTimePanelItem *bar : std::as_const(m_rowBars))
        bar->update();
}

void CTimePanel::setLabelWidth(int width)
{
    m_tree->setColumnWidth(0, width);
}

void CTimePanel::clear(int row)
{
    if (hasRow(row)) {
        m_rowBars.at(row)->clear();
        return;
    }
    for (int i = 0; i < rowCount(); ++i) {
        setRowText(i, QString());
        m_rowBars.at(i)->clear();
    }
}

void CTimePanel::addTime(int row, const QDateTime &begin, const QDateTime &end, const QColor &colour)
{
    if (!hasRow(row))
        return;
    m_rowBars.at(row)->addSegment(begin, end, colour);
    m_rowBars.at(row)->update();
}

void CTimePanel::clearHighlight(int row)
{
    if (hasRow(row))
        m_rowBars.at(row)->clearHighlight();
}

void CTimePanel::addHighlight(int row, const QDateTime &begin, const QDateTime &end)
{
    if (hasRow(row))
        m_rowBars.at(row)->addHighlight(begin, end);
}

void CTimePanel::setCurrentTime(int row, const QDateTime &moment)
{
    if (!hasRow(row))
        return;
    m_rowBars.at(row)->setCurrentTime(moment);
    m_rowBars.at(row)->update();
}

void CTimePanel::setCurrentRow(int row)
{
    if (QTreeWidgetItem *item = m_tree->topLevelItem(row))
        m_tree->setCurrentItem(item);
}

void CTimePanel::onCurrentChuanged(QTreeWidgetItem *item)
{
    emit currentRowChanged(m_tree->indexOfTopLevelItem(item));
}

bool CTimePanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        onMouseMove(mouse->position().toPoint(), mouse->buttons());
        break;
    }
    case QEvent::MouseButtonPress:
        m_previousPoint = static_cast<QMouseEvent *>(event)->position().toPoint();
        m_dragDistance = 0;
        break;
    case QEvent::MouseButtonRelease:
        onMouseRelease(watched);
        break;
    case QEvent::Wheel:
        onWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;   // the tree does not scroll under the bars
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void CTimePanel::onMouseMove(const QPoint &position, Qt::MouseButtons buttons)
{
    m_lastPoint = position;
    const int dx = m_lastPoint.x() - m_previousPoint.x();
    m_dragDistance += dx;
    m_previousPoint = m_lastPoint;
    if (buttons == Qt::LeftButton) {
        m_axis->pan(dx);
        for (CTimePanelItem *bar : std::as_const(m_rowBars))
            bar->update();
    }
    updateHoverText();
    update();
}

void CTimePanel::onMouseRelease(QObject *watched)
{
    auto *bar = qobject_cast<CTimePanelItem *>(watched);
    if (bar && std::abs(m_dragDistance) < ClickDistance)
        emit currentTimeChanged(bar->row(), m_axis->xToTime(m_lastPoint.x()));
}

void CTimePanel::onWheel(int delta)
{
    const int step = delta / 8;
    if (step >= 1)
        m_axis->zoomOut();
    else
        m_axis->zoomIn();
    for (CTimePanelItem *bar : std::as_const(m_rowBars))
        bar->update();
    updateHoverText();
    update();
}

void CTimePanel::updateHoverText()
{
    m_hoverText = m_axis->xToTime(m_lastPoint.x()).toString(QStringLiteral("hh:mm:ss"));
}

void CTimePanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const int labelWidth = m_tree->columnWidth(0);
    m_axis->setGeometry(labelWidth, 0, width() - labelWidth, AxisHeight);
    m_tree->setGeometry(0, AxisHeight, width(), height() - AxisHeight);
}

void CTimePanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(1, 1, width(), BandHeight, getSkinColor(SkinColor_PlayBackTimeBack));
    painter.setPen(getSkinColor(SkinColor_TitleTextColor));
    painter.drawLine(0, AxisHeight, width(), AxisHeight);
    if (!m_hovering)
        return;
    painter.setPen(QPen(Qt::white, 1, Qt::DashDotLine));
    painter.drawText(m_lastPoint.x() + HoverTextOffset, AxisHeight, m_hoverText);
    const int x = m_lastPoint.x() + m_tree->columnWidth(0);
    painter.drawLine(x, AxisHeight, x, height());
}

void CTimePanel::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    m_hovering = true;
}

void CTimePanel::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    m_hovering = false;
    update();
}
