#include "CBatchUpgradeWidget.h"

#include "CGlobalLogic.h"
#include "CItemProcessbarDelegate.h"
#include "CModelManager.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace {

const int kAllGroups = -1;
const int kColumnWidths[] = {30, 200, 150, 100, 100, 250, 150};
// Shares of columns 1-6 in nineteenths of the width beside the check column.
const int kColumnShares[] = {4, 3, 2, 2, 5, 3};
const int kShareTotal = 19;
const int kCheckColumnWidth = 30;
const int kLastColumnTrim = 20;

CBatchUpgradeWidget::FileChooser &fileChooser()
{
    static CBatchUpgradeWidget::FileChooser chooser;
    return chooser;
}

QToolButton *makeToolButton(QWidget *parent, const QString &name, const QString &text, QSize minimum)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setMinimumSize(minimum);
    return button;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QStandardItemModel *upgradeModel()
{
    return CModelManager::Instance()->getModel(Model_UpgradeDevices);
}

} // namespace

CBatchUpgradeWidget::CBatchUpgradeWidget(QWidget *parent) : CDropWidget(parent)
{
    setupUi();
    setObjectName(QStringLiteral("MainWidget_CBatchUpgradeWidget"));
    toolButtonBroswe->setObjectName(QStringLiteral("CommonToolButton"));
    toolButtonUpgrade->setObjectName(QStringLiteral("CommonToolButton"));
    m_reentry = true;
    m_idBuffer.assign(IdBufferSize, 0);
    lineEditUpgradeFilePath->setEnabled(false);
    setupTable();
    connect(toolButtonBroswe, &QToolButton::clicked, this, &CBatchUpgradeWidget::onBtnUpgradeFileBroswe);
    connect(toolButtonUpgrade, &QToolButton::clicked, this, &CBatchUpgradeWidget::onBtnUpgrade);
    // Type selection and the default-selection hint are not offered.
    for (QWidget *hidden : {static_cast<QWidget *>(checkBoxSelectAllIPC), static_cast<QWidget *>(checkBoxSelectAllDVR),
                            static_cast<QWidget *>(checkBoxSelectAllNVR), static_cast<QWidget *>(label_2)})
        hidden->hide();
    refreshGroups();
    connectSignals();
}

CBatchUpgradeWidget::~CBatchUpgradeWidget() = default;

void CBatchUpgradeWidget::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void CBatchUpgradeWidget::setupUi()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(30, 30, 30, 30);
    grid->setSpacing(10);

    label = new QLabel(tr("Note:During the upgrade, do not modify the device, remove the device, or restart the "
                          "device!"),
                       this);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumHeight(25);
    grid->addWidget(label, 0, 0);

    auto *fileRow = new QHBoxLayout;
    labelUpgradeFile = new QLabel(tr("Upgrade File"), this);
    labelUpgradeFile->setObjectName(QStringLiteral("labelUpgradeFile"));
    labelUpgradeFile->setFixedSize(120, 30);
    lineEditUpgradeFilePath = new QLineEdit(this);
    lineEditUpgradeFilePath->setObjectName(QStringLiteral("lineEditUpgradeFilePath"));
    lineEditUpgradeFilePath->setMinimumSize(400, 30);
    lineEditUpgradeFilePath->setMaximumHeight(30);
    toolButtonBroswe = makeToolButton(this, QStringLiteral("toolButtonBroswe"), tr("Browse"), QSize(100, 30));
    fileRow->addWidget(labelUpgradeFile);
    fileRow->addWidget(lineEditUpgradeFilePath);
    fileRow->addWidget(toolButtonBroswe);
    fileRow->addStretch();
    grid->addLayout(fileRow, 1, 0);

    auto *selectRow = new QHBoxLayout;
    checkBoxSelectAll = makeCheckBox(this, QStringLiteral("checkBoxSelectAll"), tr("Select All"));
    comboBoxGroup = new QComboBox(this);
    comboBoxGroup->setObjectName(QStringLiteral("comboBoxGroup"));
    comboBoxGroup->setMinimumSize(80, 25);
    checkBoxSelectAllIPC = makeCheckBox(this, QStringLiteral("checkBoxSelectAllIPC"), tr("Select All IPC"));
    checkBoxSelectAllDVR = makeCheckBox(this, QStringLiteral("checkBoxSelectAllDVR"), tr("Select All DVR"));
    checkBoxSelectAllNVR = makeCheckBox(this, QStringLiteral("checkBoxSelectAllNVR"), tr("Select All NVR"));
    label_2 = new QLabel(tr("(The default selection, online devices)"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    toolButtonUpgrade = makeToolButton(this, QStringLiteral("toolButtonUpgrade"), tr("Upgrade"), QSize(100, 30));
    for (QWidget *widget : std::initializer_list<QWidget *>{checkBoxSelectAll, comboBoxGroup, checkBoxSelectAllIPC,
                                                             checkBoxSelectAllDVR, checkBoxSelectAllNVR, label_2})
        selectRow->addWidget(widget);
    selectRow->addStretch();
    selectRow->addWidget(toolButtonUpgrade);
    grid->addLayout(selectRow, 2, 0);

    tableViewDeviceUpgrade = new QTableView(this);
    tableViewDeviceUpgrade->setObjectName(QStringLiteral("tableViewDeviceUpgrade"));
    grid->addWidget(tableViewDeviceUpgrade, 3, 0);
}

void CBatchUpgradeWidget::setupTable()
{
    QTableView *table = tableViewDeviceUpgrade;
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    table->setModel(upgradeModel());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
    table->setItemDelegateForColumn(ColumnProgress, new CItemProcessbarDelegate(table));
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::NoSelection);
}

void CBatchUpgradeWidget::connectSignals()
{
    connect(comboBoxGroup, &QComboBox::currentIndexChanged, this,
            &CBatchUpgradeWidget::onComboBoxGroupCurrentIndexChanged);
    connect(checkBoxSelectAll, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllChanged);
    connect(checkBoxSelectAllDVR, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllDVRChanged);
    connect(checkBoxSelectAllIPC, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllIPCChanged);
    connect(checkBoxSelectAllNVR, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllNVRChanged);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::updateDeviceBatchUpgradeProgress, this,
            &CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress);
}

// Groups added later show up in a later run of the program.
void CBatchUpgradeWidget::refreshGroups()
{
    comboBoxGroup->clear();
    std::vector<Tavrin_DeviceGroupInfo> groups(MaxGroups);
    int count = MaxGroups;
    if (CGlobalLogic::Instance()->getGroupList(groups.data(), &count) > 0) {
        for (int i = 0; i < std::min(count, int(MaxGroups)); ++i)
            comboBoxGroup->addItem(fieldText(groups[size_t(i)].Name), groups[size_t(i)].ID);
    }
    comboBoxGroup->addItem(tr("All"), kAllGroups);
    comboBoxGroup->setCurrentIndex(comboBoxGroup->count() - 1);
}

void CBatchUpgradeWidget::onBtnUpgradeFileBroswe()
{
    const QString caption = tr("Upgrade File");
    const QString folder = QStringLiteral("/");
    const QString filter = QStringLiteral("*.zip *.bin");
    const QString path = fileChooser() ? fileChooser()(this, caption, folder, filter)
                                       : QFileDialog::getOpenFileName(this, caption, folder, filter);
    if (path.isEmpty())
        return;
    if (path.size() > MaxPathLength) {
        FancyMessageBox::showMessage(tr("The upgrade file path is too long!"));
        return;
    }
    lineEditUpgradeFilePath->setText(path);
}

void CBatchUpgradeWidget::collectCheckedDevices()
{
    // Hidden rows count too: the group filter only narrows what is shown.
    m_deviceIds.clear();
    QStandardItemModel *model = upgradeModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, ColumnCheck);
        if (item && item->checkState() == Qt::Checked)
            m_deviceIds.append(item->data(Role_Id).toInt());
    }
}

void CBatchUpgradeWidget::onBtnUpgrade()
{
    const QString path = lineEditUpgradeFilePath->text();
    if (path.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select one upgrade file"));
        return;
    }
    collectCheckedDevices();
    if (m_deviceIds.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select one device"));
        return;
    }
    std::fill(m_idBuffer.begin(), m_idBuffer.end(), 0);
    const int count = std::min(int(m_deviceIds.size()), IdBufferSize);
    std::copy_n(m_deviceIds.cbegin(), count, m_idBuffer.begin());
    // The library reads the path by its encoded length, not its characters.
    const QByteArray path8 = path.toLocal8Bit();
    const int result = CGlobalLogic::Instance()->startDeviceBatchUpgrade(path8.constData(), int(path8.size()),
                                                                         m_idBuffer.data(), count);
    toolButtonUpgrade->setEnabled(false);
    // A refused start sends no end of batch: the button must come back now.
    if (result <= 0)
        reportFailedStart(result);
}

void CBatchUpgradeWidget::reportFailedStart(int code)
{
    FancyMessageBox::showMessage(tr("Upgrade Failed") + QStringLiteral(": ") + CGlobalLogic::getErrorString(code));
    toolButtonUpgrade->setEnabled(true);
}

void CBatchUpgradeWidget::onComboBoxGroupCurrentIndexChanged(int index)
{
    const int groupId = comboBoxGroup->itemData(index).toInt();
    QStandardItemModel *model = upgradeModel();
    int shown = 0;
    bool allChecked = true;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, ColumnCheck);
        Tavrin_DeviceInfo record;
        const bool known = CGlobalLogic::Instance()->getDeviceInfo(item->data(Role_Id).toInt(), &record) > 0;
        const bool show = groupId == kAllGroups || (known && record.GroupID == groupId);
        tableViewDeviceUpgrade->setRowHidden(row, !show);
        if (!show)
            continue;
        ++shown;
        allChecked = allChecked && item->checkState() == Qt::Checked;
    }
    // Turning "Select All" off also unchecks the rows now shown.
    checkBoxSelectAll->setChecked(shown > 0 && allChecked);
}

void CBatchUpgradeWidget::keepOnlyChecked(QCheckBox *kept)
{
    for (QCheckBox *box : {checkBoxSelectAll, checkBoxSelectAllIPC, checkBoxSelectAllDVR, checkBoxSelectAllNVR})
        if (box != kept)
            box->setChecked(false);
}

void CBatchUpgradeWidget::onSelectAllChanged(int state)
{
    if (!m_reentry)
        return;
    m_reentry = false;
    if (state > 0)
        keepOnlyChecked(checkBoxSelectAll);
    QStandardItemModel *model = upgradeModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (!tableViewDeviceUpgrade->isRowHidden(row))
            model->item(row, ColumnCheck)->setCheckState(Qt::CheckState(state));
    m_reentry = true;
}

void CBatchUpgradeWidget::onSelectAllIPCChanged(int state) { onTypeBoxChanged(checkBoxSelectAllIPC, state); }
void CBatchUpgradeWidget::onSelectAllDVRChanged(int state) { onTypeBoxChanged(checkBoxSelectAllDVR, state); }
void CBatchUpgradeWidget::onSelectAllNVRChanged(int state) { onTypeBoxChanged(checkBoxSelectAllNVR, state); }

// A type box changes no row; checking it unchecks the other select-all boxes.
void CBatchUpgradeWidget::onTypeBoxChanged(QCheckBox *box, int state)
{
    if (!m_reentry)
        return;
    m_reentry = false;
    if (state > 0)
        keepOnlyChecked(box);
    m_reentry = true;
}

QString CBatchUpgradeWidget::stepText(int step)
{
    switch (step) {
    case StepFailed: return tr("Upgrade Failed");
    case StepSuccess: return tr("Upgrade Success");
    case StepStart: return tr("Start Upgrade");
    case StepDownloading: return tr("Downloading");
    case StepSendData: return tr("SendData");
    case StepUpgrading: return tr("Upgrading");
    default: return QString();
    }
}

void CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress(long device, long handle, int kind, int percent,
                                                              int step, int code)
{
    if (device == -1) {
        qCDebug(lcDevices) << "CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress  " << device << handle << kind
                           << percent << step << code;
        // The library refused the job before any device was tried.
        if (step == StepFailed)
            reportFailedStart(code);
        else
            toolButtonUpgrade->setEnabled(true);
        return;
    }
    QStandardItem *item = CModelManager::Instance()->findDeviceItem(Model_UpgradeDevices, device);
    if (!item)
        return;
    const QString text = stepText(step);
    if (text.isEmpty())
        return;
    QStandardItemModel *model = upgradeModel();
    showStep(model->item(item->row(), ColumnProgress), model->item(item->row(), ColumnResult), step, percent, code);
    if (step == StepFailed || step == StepSuccess) {
        Tavrin_DeviceInfo record;
        const QString address = CGlobalLogic::Instance()->getDeviceInfo(int(device), &record) > 0
                                    ? fieldText(record.Address)
                                    : QString();
        FancyMessageBox::showMessage(tr("Device:") + address + QLatin1Char(' ') + text);
    }
    tableViewDeviceUpgrade->viewport()->update();
}

void CBatchUpgradeWidget::showStep(QStandardItem *progress, QStandardItem *result, int step, int percent, int code)
{
    progress->setText(stepText(step));
    progress->setData(step == StepFailed ? CItemProcessbarDelegate::Failed : percent * 10, Qt::UserRole);
    if (step == StepFailed)
        result->setText(CGlobalLogic::getUpgradeErrorString(code));
    else if (step == StepSuccess)
        result->setText(QString());
}

void CBatchUpgradeWidget::resizeEvent(QResizeEvent *event)
{
    CDropWidget::resizeEvent(event);
    const int available = tableViewDeviceUpgrade->width() - kCheckColumnWidth;
    for (int column = 1; column <= int(std::size(kColumnShares)); ++column) {
        int width = available * kColumnShares[column - 1] / kShareTotal;
        if (column == ColumnResult)
            width -= kLastColumnTrim;
        tableViewDeviceUpgrade->setColumnWidth(column, width);
    }
}
