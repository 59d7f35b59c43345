#include "CDeviceManagerWidget.h"

#include "CAddGroupDlg.h"
#include "CChoiceGroupdlg.h"
#include "CDeviceEditDlg.h"
#include "CGlobalLogic.h"
#include "CItemCBGroupDelegate.h"
#include "CItemDeviceNameDelegate.h"
#include "CItemModifyIPDelegate.h"
#include "CItemOperationWidget.h"
#include "CLoadingTableView.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CModifyDeviceIP.h"
#include "CSearchDeviceThread.h"
#include "CShowDimenCode.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int kCheckColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kCloudColumn = 2;
constexpr int kAddressColumn = 3;
constexpr int kVersionColumn = 4;
constexpr int kConnectColumn = 6;
constexpr int kDiskColumn = 7;
constexpr int kRecordColumn = 8;
constexpr int kOperationColumn = 10;
constexpr int kStatusChannels = 64;

void centreOnScreen(QWidget *dialog)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->geometry();
    dialog->move((desktop.width() - dialog->width()) / 2, (desktop.height() - dialog->height()) / 2);
}

bool isChecked(const QStandardItem *item)
{
    return item && item->checkState() != Qt::Unchecked;
}

// The text code of a refused rename. 0 is a device that went away meanwhile;
// the library names a clash with -12 (name) or -13 (address) itself.
int renameFailureCode(int result)
{
    switch (result) {
    case -1:
    case -12: return -12;
    case 0:
    case -2: return -2;
    case -13: return -13;
    default: return 0;
    }
}

} // namespace

CDeviceManagerWidget::CDeviceManagerWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CDeviceManagerWidget"));
    setWindowTitle(tr("Device Manage"));
    resize(1016, 656);
    createWidgets();
    createLayout();
    setAcceptDrops(true);

    for (QButtonGroup *&group : m_groups)
        group = new QButtonGroup(this);
    m_choiceGroupDialog = new CChoiceGroupdlg(this);
    connect(m_choiceGroupDialog, &CChoiceGroupdlg::choiceGroupInfo, this, &CDeviceManagerWidget::onUpdataGroupInfo);
    m_editDialog = new CDeviceEditDlg(this);
    centreOnScreen(m_editDialog);
    m_qrDialog = new CShowDimenCode(this);
    centreOnScreen(m_qrDialog);
    m_refreshButton->hide();
    connect(CGlobalLogic::Instance(), &CGlobalLogic::searchDeviceEnded, this, &CDeviceManagerWidget::onSearchDeviceEnded);

    setUpSearchedTable();
    m_selectAllSearched = createSelectAll(m_searchedTable, 3);
    m_selectAllSearched->parentWidget()->move(2, 2);
    m_addedTable->setMouseTracking(true);
    m_addedTable->setFreezeModel(addedModel(), true);
    m_selectAllAdded = createSelectAll(m_addedTable, 4);
    if (cloudAccount())
        m_addGroupButton->hide();
    for (int row = 0; row < addedModel()->rowCount(); ++row)
        buildRowWidgets(row, RowVariant::Build);
    setUpAddedTable();
    for (QPushButton *button : findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        button->setObjectName(QStringLiteral("CommonToolButton"));
    installDelegates();
    m_autoModifyIP->setChecked(CMainIni::getAutoModifyIp());
    connectSignals();
}

CDeviceManagerWidget::~CDeviceManagerWidget()
{
    // The search thread reports into the models this page shows; a search is bounded by its time.
    if (CModelManager::exists())
        CModelManager::Instance()->waitForSearch();
}

void CDeviceManagerWidget::createWidgets()
{
    const auto label = [this](const char *name, const QString &text) {
        auto *widget = new QLabel(text, this);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto button = [this](const QString &text) {
        auto *widget = new QPushButton(text, this);
        // 100 x 30 at least; wider where the skin's font needs it, so the text stays readable.
        widget->setMinimumSize(100, 30);
        widget->setFixedHeight(30);
        return widget;
    };
    const auto table = [this](const char *name) {
        auto *view = new CLoadingTableView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setContextMenuPolicy(Qt::NoContextMenu);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->horizontalHeader()->setDefaultSectionSize(10);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setStretchLastSection(true);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(22);
        return view;
    };
    label("labelOnlineDevices", tr("Online Devices:"));
    m_onlineDevicesNum = label("labelOnlineDevicesNum", QStringLiteral("0"));
    m_onlineDevicesNum->setLineWidth(0);
    m_searchedTable = table("searchedDevices");
    m_showAddedDevices = new QCheckBox(tr("Show the devices had been added"), this);
    m_showAddedDevices->setObjectName(QStringLiteral("checkBoxShowAddedDevices"));
    m_searchButton = button(tr("IPV4 Search"));
    m_ipv6SearchButton = button(tr("IPV6 Search"));
    m_addButton = button(tr("Add"));
    m_refreshButton = button(tr("Refresh Signal"));
    label("labelAllDevices", tr("All Devices:"));
    m_allDevicesNum = label("labelAllDevicesNum", QStringLiteral("0"));
    label("labelOnline", tr("Online:"));
    m_onlineNum = label("labelOnlineNum", QStringLiteral("0"));
    m_addedTable = table("ExistingDevices");
    m_autoModifyIP = new QCheckBox(tr("In order to login device,modify ip automatically"), this);
    m_autoModifyIP->setObjectName(QStringLiteral("checkBoxAutoModIP"));
    m_addManualButton = button(tr("Manual Add"));
    m_addGroupButton = button(tr("Add Group"));
    m_removeButton = button(tr("Remove"));
    m_backupButton = button(tr("BackUp"));
    m_importButton = button(tr("Import"));
}

void CDeviceManagerWidget::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_5"));
    grid->setSpacing(10);
    grid->setContentsMargins(10, 10, 10, 10);
    const auto row = [](std::initializer_list<QWidget *> widgets, int fixedGap = -1) {
        auto *layout = new QGridLayout;
        int column = 0;
        for (QWidget *widget : widgets) {
            if (widget)
                layout->addWidget(widget, 0, column++);
            else
                layout->addItem(new QSpacerItem(fixedGap, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, column++);
        }
        layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column);
        return layout;
    };
    grid->addLayout(row({findChild<QLabel *>("labelOnlineDevices"), m_onlineDevicesNum}), 0, 0);
    grid->addWidget(m_searchedTable, 1, 0);
    grid->addWidget(m_showAddedDevices, 2, 0);
    QGridLayout *searchRow = row({m_searchButton, m_ipv6SearchButton, m_addButton, m_refreshButton});
    searchRow->setContentsMargins(0, 0, 0, 20);
    grid->addLayout(searchRow, 3, 0);
    grid->addLayout(row({findChild<QLabel *>("labelAllDevices"), m_allDevicesNum, nullptr,
                         findChild<QLabel *>("labelOnline"), m_onlineNum}, 48), 4, 0);
    grid->addWidget(m_addedTable, 5, 0);
    grid->addWidget(m_autoModifyIP, 6, 0);
    grid->addLayout(row({m_addManualButton, m_addGroupButton, m_removeButton, m_backupButton, m_importButton}), 7, 0);
}

QCheckBox *CDeviceManagerWidget::createSelectAll(QWidget *table, int leftMargin)
{
    auto *cell = new CItemOperationWidget(table);
    cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cell->setFixedSize(25, 25);
    auto *box = new QCheckBox(cell);
    box->setFixedSize(20, 20);
    box->setToolTip(tr("Select All"));
    cell->addWidget(box);
    cell->setContentsMargins(leftMargin, 5, 5, 5);
    cell->show();
    return box;
}

// Centred headers, sorted on the check column, sorting by a header click.
void CDeviceManagerWidget::setUpSorting(QTableView *table)
{
    QHeaderView *header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(kCheckColumn, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, table,
            [table](int column) { table->sortByColumn(column, table->horizontalHeader()->sortIndicatorOrder()); });
}

void CDeviceManagerWidget::setUpSearchedTable()
{
    CLoadingTableView *table = m_searchedTable;
    QHeaderView *header = table->horizontalHeader();
    setUpSorting(table);
    table->setFreezeModel(searchedModel(), true);
    header->setSectionResizeMode(kCheckColumn, QHeaderView::Fixed);
    const int widths[] = {25, 95, 124, 124};
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, widths[column]);
    if (hasVendorColumn())
        table->setColumnWidth(4, 80);
    table->setObjectName(QStringLiteral("SearchedDeviceTable"));
    header->setStretchLastSection(true);
    // The group and address editors open on a double click of their cells.
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
}

void CDeviceManagerWidget::setUpAddedTable()
{
    CLoadingTableView *table = m_addedTable;
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    setUpSorting(table);
    table->horizontalHeader()->setSectionResizeMode(kCheckColumn, QHeaderView::Fixed);
    const int widths[] = {22, 95, 130, 130, 260};
    for (int column = 0; column < 11; ++column)
        table->setColumnWidth(column, column < 5 ? widths[column] : 100);
    table->setObjectName(QStringLiteral("AddedDeviceTable"));
}

void CDeviceManagerWidget::installDelegates()
{
    m_groupDelegate = new CItemCBGroupDelegate(this);
    m_searchedTable->setItemDelegateForColumn(groupColumn(), m_groupDelegate);
    m_modifyIPDelegate = new CItemModifyIPDelegate(this);
    m_searchedTable->setItemDelegateForColumn(kAddressColumn, m_modifyIPDelegate);
    m_nameDelegate = new CItemDeviceNameDelegate(this);
    m_addedTable->setItemDelegateForColumn(kNameColumn, m_nameDelegate);
}

void CDeviceManagerWidget::connectSignals()
{
    connect(m_searchButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onSearchDevice);
    connect(m_addButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddSearchedDevice);
    connect(m_removeButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onRemoveDevice);
    connect(m_addManualButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddManual);
    connect(m_addGroupButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddGroup);
    connect(m_ipv6SearchButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onIPV6Search);
    connect(m_importButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onImportDevice);
    connect(m_backupButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onBackupDevice);
    connect(addedModel(), &QAbstractItemModel::rowsInserted, this, &CDeviceManagerWidget::onDeviceRowAdded);
    connect(addedModel(), &QAbstractItemModel::dataChanged, this, &CDeviceManagerWidget::onAddedTextsChanged);
    connect(m_groups[EditButtons], &QButtonGroup::idClicked, this, &CDeviceManagerWidget::onDeviceInfo);
    connect(m_groups[ModifyIpButtons], &QButtonGroup::idClicked, this, &CDeviceManagerWidget::onModifyIP);
    connect(m_groups[RefreshButtons], &QButtonGroup::idClicked, this, &CDeviceManagerWidget::onRefreshDeviceStatusInfo);
    connect(m_groups[QrButtons], &QButtonGroup::idClicked, this, &CDeviceManagerWidget::onShowDimenCode);
    connect(m_selectAllSearched, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onSelectAllSearchDevices);
    connect(m_selectAllAdded, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onSelectAllExistDevices);
    connect(m_modifyIPDelegate, &CItemModifyIPDelegate::ipSaved, this, &CDeviceManagerWidget::onIPSaved);
    connect(m_nameDelegate, &QAbstractItemDelegate::closeEditor, this, &CDeviceManagerWidget::onCloseEditDeviceName);
    connect(m_autoModifyIP, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onEnableAutoModDeviceIP);
    connect(m_showAddedDevices, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onEnableSearchShowAddedDevices);
    // The operator's last choice, kept across starts.
    m_showAddedDevices->setChecked(CMainIni::getShowAddedDevices());
    CSearchDeviceThread *search = CModelManager::Instance()->getSearchDeviceThread();
    connect(search, &CSearchDeviceThread::searchStateChanged, m_searchButton, &QWidget::setDisabled);
    connect(search, &CSearchDeviceThread::searchStateChanged, m_searchedTable, &QWidget::setDisabled);
    connect(m_addedTable, &QAbstractItemView::clicked, this, &CDeviceManagerWidget::onClickedExistingDevicesTable);
    connect(m_searchedTable, &QAbstractItemView::clicked, this, &CDeviceManagerWidget::onClickedsearchedDevicesTable);
    CModelManager *models = CModelManager::Instance();
    connect(models, &CModelManager::removeDevice, this, &CDeviceManagerWidget::onRemoveDeviceGroupBtn);
    connect(models, &CModelManager::updateOemDeviceStatusInfo, this, &CDeviceManagerWidget::onUpdateOemDeviceStatusInfo);
    connect(models, &CModelManager::updateAllDevicesNum, this, &CDeviceManagerWidget::onUpdateAllDevicesNum);
}

QStandardItemModel *CDeviceManagerWidget::searchedModel() const
{
    return CModelManager::Instance()->getModel(Model_LanDevices);
}

QStandardItemModel *CDeviceManagerWidget::addedModel() const
{
    return CModelManager::Instance()->getModel(Model_AddedDevices);
}

bool CDeviceManagerWidget::cloudAccount() const
{
    Tavrin_UserInfo user;
    CGlobalLogic::Instance()->getLoginedUser(&user);
    return user.Kind == 1;
}

bool CDeviceManagerWidget::hasVendorColumn() const
{
    const int capability = CGlobalLogic::Instance()->getVendorCap();
    return capability != 0 && capability != 1;
}

int CDeviceManagerWidget::groupColumn() const
{
    return hasVendorColumn() ? 5 : 4;
}

int CDeviceManagerWidget::searchTimeMs() const
{
    return CMainIni::getSearchDeviceTime() * 1000;
}

// ---------------------------------------------------------------------------
// Row cells of the added-device table

QToolButton *CDeviceManagerWidget::rowButton(const char *name, const char *picture, const QString &tip, int size)
{
    auto *button = new QToolButton(this);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(size, size);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(getSkinPath() + QLatin1String(picture)));
    button->setIconSize(QSize(size, size));
    button->setToolTip(tip);
    return button;
}

QWidget *CDeviceManagerWidget::emptyCell()
{
    auto *widget = new QWidget(this);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widget->setFixedSize(20, 20);
    return widget;
}

void CDeviceManagerWidget::buildRowWidgets(int row, RowVariant variant)
{
    QStandardItem *check = addedModel()->item(row, kCheckColumn);
    if (!check)
        return;
    const int deviceId = check->data(Role_Id).toInt();
    const auto statusCell = [&](const char *name, const char *picture, const QString &tip, ButtonGroup group,
                                int column) {
        auto *cell = new CItemOperationWidget(this);
        QToolButton *button = rowButton(name, picture, tip);
        button->setCheckable(false);
        button->setEnabled(false);
        m_groups[group]->addButton(button, deviceId);
        cell->addWidget(button);
        m_addedTable->setIndexWidget(addedModel()->index(row, column), cell);
    };
    statusCell("DiskStatusButton", "/icons/disk_online.png", tr("Disk status unkown"), DiskButtons, kDiskColumn);
    statusCell("RecordStatusButton", "/icons/record_online.png", tr("Record status unkown"), RecordButtons,
               kRecordColumn);

    auto *operations = new CItemOperationWidget(this);
    const auto addButton = [&](const char *name, const char *picture, const QString &tip, ButtonGroup group) {
        QToolButton *button = rowButton(name, picture, tip);
        m_groups[group]->addButton(button, deviceId);
        operations->addWidget(button);
    };
    addButton("EditDeviceButton", "/icons/edit.png", tr("Edit"), EditButtons);
    Tavrin_DeviceInfo record;
    const bool read = CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) > 0;
    const bool maker = read && isMakerProtocolVendor(record.Vendor);
    if (maker && (record.LoginType == 0 || record.LoginType == -1)) {
        addButton("DimenCodeImageButton", "/icons/DimenCodeImage.png", tr("DimenCode"), QrButtons);
        addButton("ModifyIpButton", "/icons/modifyip.png", tr("Modify IP"), ModifyIpButtons);
    } else if (variant == RowVariant::Build) {
        operations->addWidget(emptyCell());
    }
    if (maker) {
        addButton("RefreshButton", "/icons/refresh.png", tr("Refresh"), RefreshButtons);
    } else if (variant == RowVariant::Build) {
        operations->addWidget(emptyCell());
        operations->addWidget(emptyCell());
    }
    if (cloudAccount()) {
        QToolButton *cloud = rowButton("CloudButton", "/icons/cloud.png", tr("Device Has been Added to My Cloud"), 22);
        cloud->setCheckable(true);
        cloud->setChecked(true);
        operations->addWidget(cloud);
    }
    m_addedTable->setIndexWidget(addedModel()->index(row, kOperationColumn), operations);
}

void CDeviceManagerWidget::onDeviceRowAdded(const QModelIndex &, int first, int last)
{
    for (int row = first; row <= last; ++row)
        buildRowWidgets(row, RowVariant::Added);
    fitAddedColumns();
}

void CDeviceManagerWidget::onRemoveDeviceGroupBtn(long deviceId)
{
    if (QAbstractButton *button = m_groups[EditButtons]->button(int(deviceId)))
        m_groups[EditButtons]->removeButton(button);
}

// ---------------------------------------------------------------------------
// Search, add and remove

void CDeviceManagerWidget::onSearchDevice()
{
    CModelManager::Instance()->startSearchDevice(searchTimeMs(), 0);
}

void CDeviceManagerWidget::onIPV6Search()
{
    CModelManager::Instance()->startSearchDevice(searchTimeMs(), 1);
}

void CDeviceManagerWidget::onEnableSearchShowAddedDevices(int state)
{
    CModelManager::Instance()->getSearchDeviceThread()->setShowAddedDevices(state != 0);
    if (CMainIni::getShowAddedDevices() != (state != 0))
        CMainIni::setShowAddedDevices(state != 0);
}

void CDeviceManagerWidget::onSearchDeviceEnded() {}

int CDeviceManagerWidget::countChecked(QStandardItemModel *model)
{
    int count = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        count += isChecked(model->item(row, kCheckColumn)) ? 1 : 0;
    return count;
}

void CDeviceManagerWidget::forEachCheckedRow(QStandardItemModel *model,
                                             const std::function<void(int, QStandardItem *)> &act)
{
    int row = 0;
    while (row < model->rowCount()) {
        QStandardItem *check = model->item(row, kCheckColumn);
        if (isChecked(check))
            act(row, check);
        // A row taken out brings the next one to this index; one that stays is passed.
        if (row < model->rowCount() && model->item(row, kCheckColumn) == check)
            ++row;
    }
}

void CDeviceManagerWidget::setAllChecked(QStandardItemModel *model, int state)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (QStandardItem *item = model->item(row, kCheckColumn))
            item->setCheckState(Qt::CheckState(state));
    }
}

void CDeviceManagerWidget::onSelectAllSearchDevices(int state)
{
    setAllChecked(searchedModel(), state);
}

void CDeviceManagerWidget::onSelectAllExistDevices(int state)
{
    setAllChecked(addedModel(), state);
}

QString CDeviceManagerWidget::addRefusalText(int result)
{
    // The gateway's text for the limit code reads as a success; say what happened.
    return result == CDeviceEditDlg::kDeviceLimitResult ? CDeviceEditDlg::deviceLimitText()
                                                        : CGlobalLogic::getErrorString(result);
}

void CDeviceManagerWidget::onAddSearchedDevice()
{
    QStandardItemModel *model = searchedModel();
    if (countChecked(model) == 0) {
        FancyMessageBox::showMessage(tr("Please select one item in the above!"));
        return;
    }
    m_choiceGroupDialog->initGroups();
    if (m_choiceGroupDialog->exec() != QDialog::Accepted)
        return;
    forEachCheckedRow(model, [&](int row, QStandardItem *check) {
        const QString address = check->data(Role_Address).toString();
        // A colon after the first character marks an IPv6 address.
        const bool ipv6 = address.indexOf(QLatin1Char(':')) > 0;
        const QString name = model->item(row, kNameColumn) ? model->item(row, kNameColumn)->text() : QString();
        const int result = CGlobalLogic::Instance()->addDevice(
            m_chosenGroupId, ipv6 ? DEVICE_LOGIN_BY_IPV6 : DEVICE_LOGIN_BY_ADDRESS_OLD, address,
            check->data(Role_Port).toInt(), check->data(Role_Name).toString(), check->data(Role_UserName).toString(),
            check->data(Role_Password).toString(), name, check->data(Role_Vendor).toInt(), 1,
            ipv6 ? DEVICE_KIND_DVR : DEVICE_KIND_IPC, 1);
        if (result <= 0) {
            FancyMessageBox::showMessage(addRefusalText(result));
            return;
        }
        // Ticked, "Show the devices had been added" lists the device it has
        // just added as well: its row stays, no longer checked.
        if (m_showAddedDevices->isChecked()) {
            check->setCheckState(Qt::Unchecked);
            return;
        }
        model->removeRow(row);
        CModelManager::Instance()->changeDeviceCount(0, -1);
    });
    // Only the box: a row whose add failed stays checked for the operator to see.
    const QSignalBlocker quiet(m_selectAllSearched);
    m_selectAllSearched->setChecked(false);
}

void CDeviceManagerWidget::onAddManual()
{
    m_editDialog->setDeviceId(-1);
    m_editDialog->exec();
}

void CDeviceManagerWidget::onRemoveDevice()
{
    QStandardItemModel *model = addedModel();
    if (countChecked(model) == 0) {
        FancyMessageBox::showMessage(tr("Please select a device."));
        return;
    }
    if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Are you sure to remove the devices?"),
                              tr("Yes"), tr("No"), QString(), 0, -1, false) != 0)
        return;
    // The gateway's notice takes a removed device's row out during the call.
    forEachCheckedRow(model, [this](int, QStandardItem *check) {
        const int deviceId = check->data(Role_Id).toInt();
        if (CGlobalLogic::Instance()->removeDevice(deviceId) < 0) {
            FancyMessageBox::showMessage(tr("remove device failed, please try again"));
            return;
        }
        onRemoveDeviceGroupBtn(deviceId);
    });
    const QSignalBlocker quiet(m_selectAllAdded);
    m_selectAllAdded->setChecked(false);
}

void CDeviceManagerWidget::onAddGroup()
{
    auto *dialog = new CAddGroupDlg(this);
    dialog->exec();
    delete dialog;
}

void CDeviceManagerWidget::onUpdataGroupInfo(long groupId)
{
    m_chosenGroupId = int(groupId);
}

// ---------------------------------------------------------------------------
// Row operations

void CDeviceManagerWidget::clearAddedTableFocus(int deviceId)
{
    QStandardItemModel *model = addedModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, kCheckColumn);
        if (item && item->data(Role_Id).toInt() == deviceId) {
            m_addedTable->clearFocus();
            return;
        }
    }
}

void CDeviceManagerWidget::onDeviceInfo(int deviceId)
{
    clearAddedTableFocus(deviceId);
    m_editDialog->setDeviceId(deviceId);
    m_editDialog->exec();
}

void CDeviceManagerWidget::onShowDimenCode(int deviceId)
{
    clearAddedTableFocus(deviceId);
    Tavrin_DeviceInfo record;
    if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) <= 0 || record.CloudID[0] == '\0')
        return;
    m_qrDialog->setDeviceId(deviceId);
    m_qrDialog->exec();
}

void CDeviceManagerWidget::onModifyIP(int deviceId)
{
    clearAddedTableFocus(deviceId);
    Tavrin_DeviceInfo record;
    CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record);
    if (!isMakerProtocolVendor(record.Vendor)) {
        FancyMessageBox::showMessage(tr("This device isn't support Modify IP!"));
        return;
    }
    if (record.MAC[0] == '\0') {
        FancyMessageBox::showMessage(tr("Manually add device isn't support Modify IP!"));
        return;
    }
    if (!m_modifyIPDialog) {
        m_modifyIPDialog = new CModifyDeviceIP(this);
        centreOnScreen(m_modifyIPDialog);
    }
    if (m_modifyIPDialog->setDevice(fieldText(record.CloudID),
                                    fieldText(record.MAC)) < 1)
        m_modifyIPDialog->hide();
    else
        m_modifyIPDialog->exec();
}

void CDeviceManagerWidget::onRefreshDeviceStatusInfo(int deviceId)
{
    clearAddedTableFocus(deviceId);
    CGlobalLogic::Instance()->getOemDeviceStatusInfo(deviceId);
}

QString CDeviceManagerWidget::statusDiskTip(const Tavrin_DeviceStatusInfo &block)
{
    qint64 total = 0;
    qint64 free = 0;
    for (const Tavrin_DeviceDiskStatus &disk : block.Disks) {
        if (disk.Present) {
            total += disk.TotalMB;
            free += disk.FreeMB;
        }
    }
    return QStringLiteral("%1:%2MB\n%3:%4MB").arg(tr("Total Space")).arg(total).arg(tr("Remain Space")).arg(free);
}

QString CDeviceManagerWidget::statusRecordTip(const Tavrin_DeviceStatusInfo &block, int channels)
{
    QString tip;
    for (int c = 0; c < kStatusChannels && c < channels; ++c) {
        tip += QStringLiteral("%1%2:%3%4")
                   .arg(tr("Channel"))
                   .arg(c + 1)
                   .arg(block.RecordState[c] > 0 ? tr("Recording") : tr("unRecord"))
                   .arg(c + 1 == channels ? QString() : QStringLiteral("\n"));
    }
    return tip;
}

void CDeviceManagerWidget::onUpdateOemDeviceStatusInfo(long deviceId)
{
    Tavrin_DeviceInfo record;
    if (CGlobalLogic::Instance()->getDeviceInfo(int(deviceId), &record) <= 0)
        return;
    // The models' copy, taken when the answer came: the library's own block
    // may change under a reader on another thread.
    const Tavrin_DeviceStatusInfo block = CModelManager::Instance()->deviceStatusBlock(deviceId);
    const bool answered = block.Version[0] != '\0';
    if (QAbstractButton *disk = m_groups[DiskButtons]->button(int(deviceId))) {
        disk->setEnabled(answered);
        disk->setToolTip(answered ? statusDiskTip(block) : tr("Disk status unkown"));
    }
    if (QAbstractButton *recordButton = m_groups[RecordButtons]->button(int(deviceId))) {
        recordButton->setEnabled(answered);
        recordButton->setToolTip(answered ? statusRecordTip(block, record.AnalogChannels + record.DigitalChannels)
                                          : tr("Record status unkown"));
    }
}

// ---------------------------------------------------------------------------
// In-cell editors

void CDeviceManagerWidget::onIPSaved(int row, const QString &address, int port, const QString &mask,
                                     const QString &gateway)
{
    if (row < 0)
        return;
    QStandardItemModel *model = searchedModel();
    QStandardItem *check = model->item(row, kCheckColumn);
    if (!check)
        return;
    const QString old = check->data(Role_Address).toString();
    QStandardItem *name = model->item(row, kNameColumn);
    if (old != address && name && name->text() == old)
        name->setText(address);
    if (QStandardItem *cell = model->item(row, kAddressColumn)) {
        cell->setData(address, Role_Address);
        cell->setData(port, Role_Port);
        cell->setData(mask, Role_Mask);
        cell->setData(gateway, Role_Gateway);
        cell->setText(QStringLiteral("%1:%2").arg(address).arg(port));
    }
    check->setData(address, Role_Address);
    check->setData(port, Role_Port);
}

QString CDeviceManagerWidget::deviceNameRefusal(const QString &name) const
{
    if (name.isEmpty())
        return tr("Device name can't be Empty");
    static const QString refused = QStringLiteral("?\\/*\"<>|'");
    for (const QChar c : refused) {
        if (name.contains(c))
            return tr("Device name can't contains ?\\/*") + QLatin1Char('"') + QStringLiteral("<>|'");
    }
    return QString();
}

void CDeviceManagerWidget::restoreDeviceName(int deviceId, const Tavrin_DeviceInfo &record)
{
    QStandardItemModel *model = addedModel();
    const QString stored = fieldText(record.Name);
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *check = model->item(row, kCheckColumn);
        if (!check || check->data(Role_Id).toInt() != deviceId)
            continue;
        check->setData(stored, Role_DeviceName);
        if (QStandardItem *name = model->item(row, kNameColumn)) {
            name->setText(stored);
            name->setTextAlignment(Qt::AlignCenter);
        }
    }
}

void CDeviceManagerWidget::onCloseEditDeviceName(QWidget *editor, QAbstractItemDelegate::EndEditHint)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    const int row = line->placeholderText().toInt();
    const QString name = line->text();
    QStandardItem *check = addedModel()->item(row, kCheckColumn);
    if (!check)
        return;
    const int deviceId = check->data(Role_Id).toInt();
    Tavrin_DeviceInfo record;
    if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) <= 0)
        return;
    const QString refusal = deviceNameRefusal(name);
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        restoreDeviceName(deviceId, record);
        return;
    }
    if (name == fieldText(record.Name))
        return;
    Tavrin_DeviceInfo changed = record;
    setField(changed.Name, name);
    const int result = CGlobalLogic::Instance()->editDevice(deviceId, &changed);
    if (result > 0)
        return;
    FancyMessageBox::showMessage(CGlobalLogic::getErrorString(renameFailureCode(result)));
    restoreDeviceName(deviceId, record);
}

void CDeviceManagerWidget::onEnableAutoModDeviceIP(int state)
{
    CGlobalLogic::Instance()->enableAutoModDeviceIP(state != 0);
    CMainIni::setAutoModifyIp(state != 0);
}

void CDeviceManagerWidget::onClickedExistingDevicesTable(const QModelIndex &index)
{
    if (index.isValid())
        m_addedTable->setCurrentIndex(index);
}

void CDeviceManagerWidget::onClickedsearchedDevicesTable(const QModelIndex &index)
{
    if (index.isValid())
        m_searchedTable->setCurrentIndex(index);
}

// ---------------------------------------------------------------------------
// Counters and sizes

void CDeviceManagerWidget::onUpdateAllDevicesNum()
{
    m_onlineDevicesNum->setText(QString::number(CModelManager::searchedDeviceCount()));
    m_allDevicesNum->setText(QString::number(CModelManager::addedDeviceCount()));
    m_onlineNum->setText(QString::number(CModelManager::onlineDeviceCount()));
}

void CDeviceManagerWidget::showEvent(QShowEvent *event)
{
    onUpdateAllDevicesNum();
    CDropWidget::showEvent(event);
}

void CDeviceManagerWidget::resizeEvent(QResizeEvent *event)
{
    CDropWidget::resizeEvent(event);
    const int searched = m_searchedTable->width() - 25;
    const int columns = hasVendorColumn() ? 5 : 4;
    const int w = searched / columns;
    for (int column = 1; column < columns; ++column)
        m_searchedTable->setColumnWidth(column, w);
    m_searchedTable->setColumnWidth(groupColumn(), w - 20);
    fitAddedColumns();
}

// Addresses, cloud IDs and the connection state (which tells why a device is
// away) are read in full, so their columns get the room their longest text
// needs, and the other narrow status columns the room of their titles; the version column, empty until a device reports one, gives that
// room up first.
void CDeviceManagerWidget::fitAddedColumns()
{
    QTableView *table = m_addedTable;
    const int added = table->width() - 25;
    const QHeaderView *header = table->horizontalHeader();
    const auto titleWidth = [&](int column) {
        return header->fontMetrics().horizontalAdvance(addedModel()->headerData(column, Qt::Horizontal).toString())
               + 12;
    };
    table->setColumnWidth(kNameColumn, 3 * added / 28);
    int borrowed = 0;
    const auto give = [&](int column, int share, int needed) {
        const int width = qMax(share, needed);
        table->setColumnWidth(column, width);
        borrowed += width - share;
    };
    for (int column : {kCloudColumn, kAddressColumn})
        give(column, 3 * added / 28, widestText(column));
    for (int column = kVersionColumn + 1; column < kOperationColumn; ++column)
        give(column, 2 * added / 28, column == kConnectColumn ? qMax(titleWidth(column), widestText(column))
                                                               : titleWidth(column));
    table->setColumnWidth(kVersionColumn, qMax(6 * added / 28 - borrowed, titleWidth(kVersionColumn)));
    table->setColumnWidth(kOperationColumn, 3 * added / 28 - 20);
}

// The width a column of the added-device table needs to show the texts of
// rows first to last (all rows by default) without eliding them: the text,
// the cell's margins, the grid line and a pixel for the text's width below a
// whole pixel.
int CDeviceManagerWidget::widestText(int column, int first, int last) const
{
    const QFontMetrics metrics(m_addedTable->font());
    QStandardItemModel *model = addedModel();
    last = last < 0 ? model->rowCount() - 1 : last;
    int widest = 0;
    for (int row = first; row <= last; ++row)
        if (const QStandardItem *item = model->item(row, column))
            widest = qMax(widest, metrics.horizontalAdvance(item->text()));
    const int margin = m_addedTable->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_addedTable) + 1;
    return widest + 2 * margin + 2;
}

// A changed text refits the columns only when it does not fit its column:
// status changes come for every device and must not measure every row.
void CDeviceManagerWidget::onAddedTextsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    for (int column : {kCloudColumn, kAddressColumn, kConnectColumn}) {
        if (column < topLeft.column() || column > bottomRight.column())
            continue;
        if (widestText(column, topLeft.row(), bottomRight.row()) > m_addedTable->columnWidth(column)) {
            fitAddedColumns();
            return;
        }
    }
}
