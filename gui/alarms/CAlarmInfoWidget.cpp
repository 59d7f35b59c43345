#include "CAlarmInfoWidget.h"

#include "CMainIni.h"
#include "CModelManager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <iterator>

namespace {
constexpr int ProcessingStatusColumn = 1;
constexpr int NumberColumnWidth = 40;
// What the page's margins, frame and scroll bar take from its width.
constexpr int WidthOutsideColumns = 110;
const int kInitialWidths[] = {40, 300, 180, 180, 180, 180};
} // namespace

CAlarmInfoWidget::CAlarmInfoWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CAlarmInfoWidget"));
    m_maxAlarmInfoNum = CMainIni::getMaxAlarmInfoNum();
    createWidgets();
    createTable();
    connectSignals();
}

void CAlarmInfoWidget::createWidgets()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(35, 30, 35, 30);
    grid->addWidget(new QLabel(tr("Untreated") + QLatin1Char('/') + tr("All"), this), 0, 0);
    m_counter = new QToolButton(this);
    m_counter->setObjectName(QStringLiteral("CommonToolButton"));
    // Until the model reports, both numbers are its row count.
    const int rows = CModelManager::Instance()->getModel(Model_AlarmList)->rowCount();
    m_counter->setText(QStringLiteral("%1/%1").arg(rows));
    grid->addWidget(m_counter, 0, 1);
    auto *gap = new QWidget(this);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(gap, 0, 2);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("CommonToolButton"));
    m_clear->setText(tr("Clear List"));
    grid->addWidget(m_clear, 0, 3);

    m_logNumberLabel = new QLabel(tr("Log Number"), this);
    grid->addWidget(m_logNumberLabel, 0, 4);
    m_logNumber = new QComboBox(this);
    for (int i = 1; i <= 3; ++i)
        m_logNumber->addItem(QStringLiteral("%1").arg(i * 3), i);
    m_logNumber->setCurrentIndex(CMainIni::getLogsNumType());
    grid->addWidget(m_logNumber, 0, 5);
    m_logNumberLabel->hide();
    m_logNumber->hide();

    m_table = new QTableView(this);
    grid->addWidget(m_table, 1, 0, 1, 6);
}

void CAlarmInfoWidget::createTable()
{
    m_table->verticalHeader()->hide();
    m_table->setModel(CModelManager::Instance()->getModel(Model_AlarmList));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    for (int column = 0; column < int(std::size(kInitialWidths)); ++column)
        m_table->setColumnWidth(column, kInitialWidths[column]);
}

void CAlarmInfoWidget::connectSignals()
{
    CModelManager *models = CModelManager::Instance();
    connect(models, &CModelManager::updateUnprocessedAlarmNum, this, &CAlarmInfoWidget::onUpdateAlarmNum);
    connect(m_counter, &QToolButton::clicked, this, &CAlarmInfoWidget::onProcessAllInfo);
    connect(m_clear, &QToolButton::clicked, models, &CModelManager::onClearList);
    connect(m_table, &QTableView::doubleClicked, this, &CAlarmInfoWidget::onItemDoubleClicked);
}

void CAlarmInfoWidget::onUpdateAlarmNum(int total, int unprocessed)
{
    m_counter->setText(QStringLiteral("%1/%2").arg(unprocessed).arg(total));
}

void CAlarmInfoWidget::onProcessAllInfo()
{
    CModelManager::Instance()->onProcessSatusChanged(-1, true);
}

void CAlarmInfoWidget::onItemDoubleClicked(const QModelIndex &index)
{
    if (index.column() != ProcessingStatusColumn)
        return;
    const bool processed = index.data(Role_AlarmProcessed).toBool();
    CModelManager::Instance()->onProcessSatusChanged(index.row(), !processed);
}

void CAlarmInfoWidget::resizeEvent(QResizeEvent *event)
{
    CDropWidget::resizeEvent(event);
    // The processing status, the column the operator double-clicks, takes
    // the double share; a longer alarm type is shortened, its column can be
    // widened by hand.
    const int w = width() - WidthOutsideColumns;
    m_table->setColumnWidth(0, NumberColumnWidth);
    for (int column = 1; column <= 5; ++column)
        m_table->setColumnWidth(column, column == ProcessingStatusColumn ? 2 * w / 6 : w / 6);
}
