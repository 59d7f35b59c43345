#include "CLPRBlackListOpertionWidget.h"

#include "CGlobalLogic.h"
#include "CLPRBlackWhiteListImportOrExportWidget.h"
#include "Clock.h"
#include "FancyMessageBox.h"
#include "LprForm.h"
#include "SetwrightRecords.h"
#include "TextField.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

CLPRBlackListOpertionWidget::CLPRBlackListOpertionWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CLPRBlackListOpertionWidget"));
    resize(847, 550);
    createWidgets();
    createLayout();
    setUpTable();
    const QDate today = Clock::instance().now().date();
    m_begin->setDate(today);
    m_end->setDate(today.addDays(1));
    connectSignals();
    m_list->setCurrentIndex(0);
    m_seekMode->setCurrentIndex(0);
}

void CLPRBlackListOpertionWidget::setDevice(long deviceId, int channel)
{
    m_device.set(deviceId, channel);
}

void CLPRBlackListOpertionWidget::createWidgets()
{
    m_listLabel = new QLabel(tr("Black Or White List"), this);
    m_listLabel->setObjectName(QStringLiteral("labelBlackWhiteList"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("comboBoxBlackWhiteList"));
    m_list->setFixedWidth(100);
    m_list->addItems({tr("White List"), tr("Black List")});
    m_list->setCurrentIndex(-1);
    m_seekModeLabel = new QLabel(tr("Seek Mode"), this);
    m_seekModeLabel->setObjectName(QStringLiteral("labelSeekMode"));
    m_seekMode = new QComboBox(this);
    m_seekMode->setObjectName(QStringLiteral("comboBoxSeekMode"));
    m_seekMode->setMinimumSize(100, 20);
    m_seekMode->addItems({tr("Plate"), tr("Date")});
    m_seekMode->setCurrentIndex(-1);
    m_plateLabel = new QLabel(tr("Plate"), this);
    m_plateLabel->setObjectName(QStringLiteral("labelPlate"));
    m_plate = new QLineEdit(this);
    m_plate->setObjectName(QStringLiteral("lineEditPlate"));
    m_begin = new QDateEdit(this);
    m_begin->setObjectName(QStringLiteral("dateEditBegin"));
    m_begin->setDisplayFormat(kDateFormat);
    m_end = new QDateEdit(this);
    m_end->setObjectName(QStringLiteral("dateEditEnd"));
    m_end->setDisplayFormat(kDateFormat);
    m_seek = LprForm::toolButton(QStringLiteral("toolButtonSeek"), tr("Seek"), this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tableViewShow"));
    m_table->setFixedWidth(390);
    m_add = LprForm::toolButton(QStringLiteral("toolButtonAdd"), tr("Add"), this);
    m_delete = LprForm::toolButton(QStringLiteral("toolButtonDelete"), tr("Delete"), this);
    m_update = LprForm::toolButton(QStringLiteral("toolButtonUpdate"), tr("Update"), this);
}

QGridLayout *CLPRBlackListOpertionWidget::createSearchArea()
{
    auto *search = new QGridLayout;
    search->setSpacing(15);
    search->addWidget(m_listLabel, 0, 0);
    search->addWidget(m_list, 0, 1, Qt::AlignLeft);
    search->addWidget(m_seekModeLabel, 1, 0);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(m_seekMode);
    modeRow->addStretch();
    search->addLayout(modeRow, 1, 1);
    search->addWidget(m_plateLabel, 2, 0);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(m_plate);
    valueRow->addWidget(m_begin);
    valueRow->addWidget(m_end);
    valueRow->addWidget(m_seek);
    valueRow->addStretch();
    search->addLayout(valueRow, 2, 1);
    return search;
}

void CLPRBlackListOpertionWidget::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(15);
    grid->addLayout(createSearchArea(), 0, 0, 1, 3);
    grid->addWidget(m_table, 1, 0, 5, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addItem(new QSpacerItem(72, 45, QSizePolicy::Minimum, QSizePolicy::Fixed));
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_update);
    buttons->addItem(new QSpacerItem(20, 228, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(buttons, 1, 1, 5, 1);
    grid->setColumnStretch(2, 1);
}

void CLPRBlackListOpertionWidget::setUpTable()
{
    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({tr("Plate"), tr("Begin Time"), tr("End Time")});
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setColumnWidth(0, 100);
    m_table->setColumnWidth(1, 100);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void CLPRBlackListOpertionWidget::connectSignals()
{
    using Self = CLPRBlackListOpertionWidget;
    connect(m_list, &QComboBox::currentIndexChanged, this, &Self::onStateChangedBlackWhiteList);
    connect(m_seekMode, &QComboBox::currentIndexChanged, this, &Self::onStateChangedSeekMode);
    connect(m_seek, &QToolButton::clicked, this, &Self::onBtnSeek);
    connect(m_add, &QToolButton::clicked, this, &Self::onBtnAdd);
    connect(m_update, &QToolButton::clicked, this, &Self::onBtnUpdate);
    connect(m_delete, &QToolButton::clicked, this, &Self::onBtnDelete);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig,
            this, &Self::onUpdateSeekResult);
}

// Placed for the list operations Add, Delete and Update, which the camera's
// pages do not send yet.
void CLPRBlackListOpertionWidget::onBtnAdd() {}
void CLPRBlackListOpertionWidget::onBtnDelete() {}
void CLPRBlackListOpertionWidget::onBtnUpdate() {}

// The list is read at the next search.
void CLPRBlackListOpertionWidget::onStateChangedBlackWhiteList(int) {}

void CLPRBlackListOpertionWidget::onStateChangedSeekMode(int index)
{
    if (index != 0 && index != 1)
        return;
    const bool byDate = index == 1;
    m_begin->setVisible(byDate);
    m_end->setVisible(byDate);
    m_plate->setVisible(!byDate);
    m_plateLabel->setText(byDate ? tr("Date") : tr("Plate"));
}

int CLPRBlackListOpertionWidget::seekCommand() const
{
    return lprListCommand(m_list->currentIndex() == 1 ? LprList::Black : LprList::White, LprListOperation::Seek);
}

// Entry 0 of the block carries the search: the plate text (cut at a
// character boundary to its 19 bytes) or the two dates. False, with a toast,
// for an empty plate text.
bool CLPRBlackListOpertionWidget::fillSearchBlock()
{
    if (m_searchBlock.isEmpty())
        m_searchBlock = QByteArray(LPR_PLATE_LIST_BLOCK_SIZE, '\0');
    m_searchBlock.fill('\0');
    LPRPlateListEntry search{};
    if (m_seekMode->currentIndex() != 0) {
        setField(search.beginTime, m_begin->date().toString(kDateFormat));
        setField(search.endTime, m_end->date().toString(kDateFormat));
    } else {
        if (m_plate->text().isEmpty()) {
            FancyMessageBox::showMessage(tr("Empty Plate Code"));
            return false;
        }
        setField(search.plate, m_plate->text());
    }
    std::memcpy(m_searchBlock.data(), &search, sizeof search);
    return true;
}

void CLPRBlackListOpertionWidget::onBtnSeek()
{
    if (!fillSearchBlock())
        return;
    m_model->removeRows(0, m_model->rowCount());
    m_device.listRequest(seekCommand(), m_searchBlock.data(), LPR_PLATE_LIST_CAPACITY, QByteArray(""));
}

// The outcome of this editor's own search; the table is not filled from it.
void CLPRBlackListOpertionWidget::onUpdateSeekResult(long device, int subCommand, int function, int result,
                                                     QByteArray)
{
    for (LprList list : {LprList::White, LprList::Black})
        if (m_device.ownsListAnswer(device, subCommand, function, lprListCommand(list, LprListOperation::Seek))) {
            FancyMessageBox::showMessage(CLPRBlackWhiteListImportOrExportWidget::resultText(subCommand, result));
            return;
        }
}
