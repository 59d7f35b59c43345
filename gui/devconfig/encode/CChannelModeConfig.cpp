#include "CChannelModeConfig.h"

#include "CChnDAModeWnd.h"
#include "ConfigDeviceContext.h"
#include "GuiLogging.h"
#include "SetwrightRecords.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using namespace ChannelModeRecord;

constexpr int kCustomAbility = 10;
constexpr int kXpoeAbility = 200;
constexpr int kNetHalf = 0, kAnalogHalf = 1;
constexpr int kFilterFlagKind = 7;
constexpr int kMinColumnWidth = 50;
const int kLayoutSizes[] = {1, 2, 3, 4, 6, 8, 9, 10, 12, 16, 20, 24, 25, 32, 64};

struct Column
{
    int kind;
    const char *caption;
};
const Column kAnalogColumns[] = {{3, "AHDH"}, {12, "AHDNH"}, {2, "AHDM"}, {1, "AHDL"}, {0, "D1"}, {5, "HD1"},
                                 {4, "CIF"},  {13, "4M"},    {14, "720N"}, {9, "3M"}, {10, "5M"}, {16, "4K"},
                                 {17, "3M_N"}, {18, "4M_N"}, {19, "5M_N"}, {20, "4K_N"}};
const Column kNetColumns[] = {{3, "1080P"}, {8, "960P"}, {2, "720P"}, {1, "960H"}, {0, "D1"},
                              {9, "3M"},    {10, "5M"},  {12, "1080N"}, {13, "4M"}, {14, "720N"},
                              {16, "4K"},   {17, "3M_N"}, {18, "4M_N"}, {19, "5M_N"}, {20, "4K_N"}};
// The analog kinds that count towards a mode's analog total.
bool countsAsAnalog(int kind)
{
    return kind != 6 && kind != 7 && kind != 16 && kind < 21;
}

struct Placement
{
    int channel, row, column, rowSpan = 1, columnSpan = 1;
};
// The sizes with an arrangement of their own; the others fill a square.
QList<Placement> fixedPlacements(int size)
{
    switch (size) {
    case 2: return {{1, 0, 0}, {2, 0, 1}};
    case 3: return {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}};
    case 5: return {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 0, 3}, {5, 1, 0, 1, 4}};
    case 6: return {{1, 0, 0, 2, 2}, {2, 0, 2}, {3, 1, 2}, {4, 2, 2}, {5, 2, 1}, {6, 2, 0}};
    case 8:
        return {{1, 0, 0, 3, 3}, {2, 0, 3}, {3, 1, 3}, {4, 2, 3}, {5, 3, 3}, {6, 3, 2}, {7, 3, 1}, {8, 3, 0}};
    case 20: {
        QList<Placement> placements{{1, 0, 0, 3, 3}, {2, 0, 3, 3, 3}};
        for (int i = 0; i < 18; ++i)
            placements.append({3 + i, 3 + i / 6, i % 6});
        return placements;
    }
    default: return {};
    }
}

QStandardItem *countCell(int value)
{
    auto *item = new QStandardItem(value > 0 ? QString::number(value) : QStringLiteral("."));
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

QStandardItem *tickCell(bool checkable, bool ticked)
{
    auto *item = new QStandardItem(QString());
    item->setEditable(false);
    if (checkable) {
        item->setCheckable(true);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    return item;
}

} // namespace

CChannelModeConfig::CChannelModeConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CChannelModeConfig"));
    m_model = new QStandardItemModel(this);
    createWidgets();
    createLayout();
    connect(tableViewChannelMode, &QTableView::clicked, this, &CChannelModeConfig::onClickedDevicesTable);
    connect(layoutGroup, &QButtonGroup::idClicked, this, &CChannelModeConfig::onButtonGroupClicked);
    connect(checkBoxCustom, &QCheckBox::clicked, this, &CChannelModeConfig::onCheckBoxCustomClicked);
    toolButtonApply->hide();
}

void CChannelModeConfig::createWidgets()
{
    labelVirtualChannel = namedChild<QLabel>("labelVirtualChannel", tr("VirtualChannel"));
    labelVirtualChannel->setMinimumHeight(25);
    widgetSpace = new QWidget(this);
    widgetSpace->setObjectName(QStringLiteral("widgetSpace"));
    widgetSpace->setMinimumWidth(200);
    labelNetChannel = namedChild<QLabel>("labelNetChannel", tr("NetChannel"));
    labelNetChannel->setMinimumHeight(25);
    tableViewChannelMode = new QTableView(this);
    tableViewChannelMode->setObjectName(QStringLiteral("tableViewChannelMode"));
    tableViewChannelMode->setMaximumWidth(800);
    tableViewChannelMode->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewChannelMode->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewChannelMode->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableViewChannelMode->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    tableViewChannelMode->viewport()->installEventFilter(this);
    labelPlayback = namedChild<QLabel>("labelPlayback", tr("PlayBackMaxSupport"));
    labelPlsybackNum = namedChild<QLabel>("labelPlsybackNum", QString());
    labelPlaybackDefault = namedChild<QLabel>("labelPlaybackDefault", tr("PlaybackDefault"));
    labelPlaybackDefaultNum = namedChild<QLabel>("labelPlaybackDefaultNum", QString());
    checkBoxCustom = namedChild<QCheckBox>("checkBoxCustom", tr("ModuleCustom"));
    radioFrame = new QFrame(this);
    radioFrame->setObjectName(QStringLiteral("radioFrame"));
    radioFrame->setMinimumHeight(35);
    layoutGroup = new QButtonGroup(this);
    auto *radios = new QHBoxLayout(radioFrame);
    for (int size : kLayoutSizes) {
        auto *button = new QRadioButton(QString::number(size), radioFrame);
        button->setObjectName(QStringLiteral("radioBtn%1").arg(size));
        layoutGroup->addButton(button, size);
        radios->addWidget(button);
        m_layoutButtons.append(button);
    }
    radios->addStretch();
    m_layoutButtons.first()->setEnabled(false);
    moduleFrame = new QFrame(this);
    moduleFrame->setObjectName(QStringLiteral("moduleFrame"));
    moduleFrame->setMinimumHeight(200);
    moduleFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    moduleFrame->setStyleSheet(QStringLiteral("#moduleFrame{border:2px solid rgb(120,120,120);border-radius:0px;}"));
}

void CChannelModeConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setSpacing(10);
    grid->setContentsMargins(30, 40, 20, 20);
    auto *captions = new QHBoxLayout;
    captions->setSpacing(10);
    captions->addStretch();
    captions->addWidget(labelVirtualChannel);
    captions->addWidget(widgetSpace);
    captions->addWidget(labelNetChannel);
    captions->addStretch();
    grid->addLayout(captions, 0, 0, 1, 6);
    // Across the stretching column too: the table takes the free width, up
    // to its maximum.
    grid->addWidget(tableViewChannelMode, 1, 0, 1, 7);
    grid->addWidget(labelPlayback, 2, 0);
    grid->addWidget(labelPlsybackNum, 2, 1);
    grid->addWidget(labelPlaybackDefault, 2, 3);
    grid->addWidget(labelPlaybackDefaultNum, 2, 4);
    grid->addWidget(checkBoxCustom, 3, 0);
    grid->addWidget(radioFrame, 4, 0, 1, 7);
    grid->addWidget(moduleFrame, 5, 0, 1, 5);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 6, 0, 1, 7);
    grid->setColumnStretch(6, 1);
}

// Every column an equal share of the width the table shows, at least 50
// pixels; again whenever that width changes, as the page is laid out.
void CChannelModeConfig::fitModeColumns()
{
    const int columns = int(m_headerLabels.size());
    if (columns == 0)
        return;
    const int width = tableViewChannelMode->viewport()->width();
    for (int c = 0; c < columns; ++c)
        tableViewChannelMode->setColumnWidth(c, std::max(width / columns, kMinColumnWidth));
}

bool CChannelModeConfig::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tableViewChannelMode->viewport() && event->type() == QEvent::Resize)
        fitModeColumns();
    return CConfigPageBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Record access, bounded to the record's 32 modes, 32 custom rows and 64 channels

int CChannelModeConfig::modeCount() const
{
    return std::clamp(int32At(kModeCount), 0, kMaxModes);
}

int CChannelModeConfig::count(int mode, int half, int kind) const
{
    if (mode < 0 || mode >= kMaxModes || kind < 0 || kind >= 32)
        return 0;
    return byteAt(modeOffset(mode) + (half == kAnalogHalf ? kAnalogCounts : kNetCounts) + kind);
}

int CChannelModeConfig::customRowInt(int row, int field) const
{
    return rowValid(row) ? int32At(customRowOffset(row) + field) : 0;
}

int CChannelModeConfig::kindOf(int channel) const
{
    const CChnDAModeWnd *tile = m_tiles.value(channel);
    return tile ? tile->channelKind() : 0;
}

// ---------------------------------------------------------------------------
// Fill

void CChannelModeConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update ChannelModeConfig";
    setChildrenEnabled(ok != 0);
    labelVirtualChannel->show();
    widgetSpace->show();
    labelNetChannel->show();
    fillModeTable();
    showPlaybackInfo(int32At(kCurrentMode));
    const bool custom = hasAbility(kCustomAbility);
    moduleFrame->setVisible(custom);
    checkBoxCustom->setVisible(custom);
    radioFrame->setVisible(custom);
    checkBoxCustom->setChecked(flagAt(kCustomEnabled));
    if (custom)
        restoreCustomMode();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CChannelModeConfig::fillModeTable()
{
    const int modes = modeCount();
    const auto used = [&](int half, int kind) {
        for (int mode = 0; mode < modes; ++mode)
            if (count(mode, half, kind) > 0)
                return true;
        return false;
    };
    QList<int> analog, net;
    m_headerLabels.clear();
    for (const Column &column : kAnalogColumns)
        if (used(kAnalogHalf, column.kind))
            analog.append(column.kind);
    for (const Column &column : kNetColumns)
        if (used(kNetHalf, column.kind))
            net.append(column.kind);
    if (!analog.isEmpty()) {
        m_headerLabels << QStringLiteral(" ");
        for (const Column &column : kAnalogColumns)
            if (analog.contains(column.kind))
                m_headerLabels << tr(column.caption);
    }
    if (!net.isEmpty()) {
        m_headerLabels << QStringLiteral(" ");
        for (const Column &column : kNetColumns)
            if (net.contains(column.kind))
                m_headerLabels << QString::fromLatin1(column.caption);
    }
    m_model->clear();
    m_model->setHorizontalHeaderLabels(m_headerLabels);
    tableViewChannelMode->setModel(m_model);
    tableViewChannelMode->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fitModeColumns();
    if (net.isEmpty() && !analog.isEmpty()) {
        widgetSpace->hide();
        labelNetChannel->hide();
    } else if (analog.isEmpty() && !net.isEmpty()) {
        labelVirtualChannel->hide();
        widgetSpace->hide();
    }
    tableViewChannelMode->verticalHeader()->hide();
    tableViewChannelMode->horizontalHeader()->setStretchLastSection(true);
    tableViewChannelMode->horizontalHeader()->setSectionsClickable(false);
    tableViewChannelMode->horizontalHeader()->setSortIndicatorShown(true);
    const int current = int32At(kCurrentMode);
    for (int row = 0; row < modes; ++row) {
        QList<QStandardItem *> cells;
        if (!analog.isEmpty()) {
            cells << tickCell(true, row == current);
            for (int kind : analog)
                cells << countCell(count(row, kAnalogHalf, kind));
        }
        if (!net.isEmpty()) {
            cells << tickCell(analog.isEmpty(), row == current);
            for (int kind : net)
                cells << countCell(count(row, kNetHalf, kind));
        }
        m_model->appendRow(cells);
    }
}

void CChannelModeConfig::showPlaybackInfo(int row)
{
    m_selectedRow = row;
    const int most = count(row, kNetHalf, kPlaybackKind);
    const int byDefault = count(row, kAnalogHalf, kPlaybackKind);
    const bool shown = flagAt(kPlaybackInfoValid) && most != 0;
    labelPlayback->setVisible(shown);
    labelPlsybackNum->setVisible(shown);
    labelPlsybackNum->setText(QStringLiteral("%1").arg(most));
    const bool defaultShown = shown && byDefault != most;
    labelPlaybackDefault->setVisible(defaultShown);
    labelPlaybackDefaultNum->setVisible(defaultShown);
    labelPlaybackDefaultNum->setText(QStringLiteral("%1").arg(byDefault));
}

// ---------------------------------------------------------------------------
// Mode rows and layouts

void CChannelModeConfig::onClickedDevicesTable(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (QStandardItem *cell = m_model->item(row, 0); cell && cell->isCheckable())
            cell->setCheckState(row == index.row() ? Qt::Checked : Qt::Unchecked);
    tableViewChannelMode->setCurrentIndex(index);
    showPlaybackInfo(index.row());
    if (!hasAbility(kCustomAbility))
        return;
    if (m_selectedRow == int32At(kCurrentMode) && flagAt(kCustomEnabled)) {
        restoreCustomMode();
        return;
    }
    checkBoxCustom->setEnabled(true);
    checkBoxCustom->setChecked(false);
    onCheckBoxCustomClicked();
    uncheckLayoutButtons();
    filterLayoutButtons(m_selectedRow);
    QRadioButton *largest = nullptr;
    for (QRadioButton *button : m_layoutButtons)
        if (!button->isHidden())
            largest = button;
    if (largest) {
        largest->setChecked(true);
        onButtonGroupClicked(layoutGroup->id(largest));
    }
    moduleFrame->setVisible(largest != nullptr);
}

// An exclusive group keeps its ticked button ticked: it lets go of the
// rule while every button is unticked.
void CChannelModeConfig::uncheckLayoutButtons()
{
    layoutGroup->setExclusive(false);
    for (QRadioButton *button : std::as_const(m_layoutButtons))
        button->setChecked(false);
    layoutGroup->setExclusive(true);
}

void CChannelModeConfig::onCheckBoxCustomClicked()
{
    const bool on = checkBoxCustom->isChecked();
    radioFrame->setEnabled(on);
    moduleFrame->setEnabled(on);
}

void CChannelModeConfig::filterLayoutButtons(int row)
{
    if (row < 0 || row > int32At(kCustomRowLimit) || !rowValid(row))
        return;
    // A flag after the valid modes hides the layout of the current mode's
    // analog total; without room for that entry there is no flag.
    const int modes = modeCount();
    const bool hideAnalogTotal = modes < kMaxModes && count(modes, kNetHalf, kFilterFlagKind) != 0;
    int analogTotal = 0;
    for (int kind = 0; kind < 21; ++kind)
        if (countsAsAnalog(kind))
            analogTotal += count(int32At(kCurrentMode), kAnalogHalf, kind);
    m_anyLayoutOffered = false;
    for (QRadioButton *button : m_layoutButtons) {
        const int size = layoutGroup->id(button);
        bool offered = byteAt(customRowOffset(row) + kLayoutSupported + size - 1) == 1;
        if (hideAnalogTotal && size == analogTotal)
            offered = false;
        button->setVisible(offered);
        m_anyLayoutOffered = m_anyLayoutOffered || offered;
    }
    checkBoxCustom->setVisible(true);
    radioFrame->setVisible(true);
    moduleFrame->setVisible(true);
}

void CChannelModeConfig::onButtonGroupClicked(int size)
{
    if (size < 1 || size > kMaxChannels)
        return;
    m_chosenLayout = size;
    SetChannelMode(size);
    m_appliedLayout = size;
    RefushAllChannelMode();
}

void CChannelModeConfig::SetChannelMode(int size)
{
    const int total = std::clamp(customRowInt(m_selectedRow, kChannelTotal), 0, kMaxChannels);
    const int maxAnalog = customRowInt(m_selectedRow, kMaxAnalog);
    for (CChnDAModeWnd *tile : std::as_const(m_tiles))
        tile->hide();
    for (int channel = 1; channel <= total; ++channel) {
        if (!m_tiles.contains(channel)) {
            auto *tile = new CChnDAModeWnd(moduleFrame, channel);
            connect(tile, &CChnDAModeWnd::updateChannelMode, this, &CChannelModeConfig::onUpdateChannelMode);
            m_tiles.insert(channel, tile);
        }
        m_tiles.value(channel)->setChannelKind(channel <= maxAnalog ? 1 : 0);
    }
    arrangeTiles(size);
    for (CChnDAModeWnd *tile : std::as_const(m_tiles))
        tile->setDAStatus(true);
}

void CChannelModeConfig::arrangeTiles(int size)
{
    delete moduleFrame->layout();
    m_tileGrid = new QGridLayout(moduleFrame);
    m_tileGrid->setContentsMargins(0, 0, 0, 0);
    m_tileGrid->setSpacing(0);
    QList<Placement> placements = fixedPlacements(size);
    if (placements.isEmpty()) {
        const int columns = std::max(1, int(std::sqrt(double(size))));
        for (int i = 0; i < size; ++i)
            placements.append({i + 1, i / columns, i % columns});
    }
    for (const Placement &place : placements)
        if (CChnDAModeWnd *tile = m_tiles.value(place.channel))
            m_tileGrid->addWidget(tile, place.row, place.column, place.rowSpan, place.columnSpan);
}

void CChannelModeConfig::restoreCustomMode()
{
    checkBoxCustom->setChecked(flagAt(kCustomEnabled));
    m_chosenLayout = int32At(kCustomLayout);
    onCheckBoxCustomClicked();
    filterLayoutButtons(m_selectedRow);
    onButtonGroupClicked(m_chosenLayout);
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it) {
        const bool analog = it.key() <= kMaxChannels && byteAt(kChannelKinds + it.key() - 1) != 0;
        it.value()->setChannelKind(analog ? 1 : 0);
        it.value()->setDAStatus(analog);
    }
    uncheckLayoutButtons();
    if (QAbstractButton *button = layoutGroup->button(m_chosenLayout)) {
        button->setChecked(true);
        RefushAllChannelMode();
    }
}

// ---------------------------------------------------------------------------
// Tiles

void CChannelModeConfig::RefushAllChannelMode()
{
    m_analogInLayout = 0;
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        if (it.key() <= m_appliedLayout && it.value()->channelKind() == 1)
            ++m_analogInLayout;
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it) {
        if (it.key() > m_chosenLayout) {
            it.value()->hide();
            continue;
        }
        it.value()->show();
        RefushChannelMode(it.key());
    }
}

void CChannelModeConfig::RefushChannelMode(int channel)
{
    CChnDAModeWnd *tile = m_tiles.value(channel);
    if (!tile)
        return;
    tile->setSwitchVisible(CheckChannelModule(channel) && m_anyLayoutOffered);
    const bool analog = tile->channelKind() == 1;
    const QString prefix = analog ? (hasAbility(kXpoeAbility) ? tr("XPOE") : tr("A")) : tr("D");
    tile->setCaption(QStringLiteral("%1%2").arg(prefix).arg(analog ? channel : channel - m_analogInLayout));
}

bool CChannelModeConfig::CheckChannelModule(int channel)
{
    const int layout = m_chosenLayout;
    const int maxAnalog = customRowInt(m_selectedRow, kMaxAnalog);
    const int maxDigital = customRowInt(m_selectedRow, kMaxDigital);
    if (channel < 1 || channel > layout || maxAnalog == 0 || maxDigital == 0)
        return false;
    if (layout == 1)
        return true;
    bool result = false;
    if (channel > 1 && channel < layout) {
        result = kindOf(channel - 1) != kindOf(channel + 1);
    } else if (channel == layout) {
        if (kindOf(layout - 1) == 0)
            return false;
        result = kindOf(layout) != kindOf(layout - 1);
        if (!result) {
            result = true;
            for (int j = layout - 2; j >= 2; --j)
                if (kindOf(j) != kindOf(layout - 1))
                    result = false;
        }
    } else {
        if (kindOf(2) == 1)
            return false;
        result = kindOf(1) != kindOf(2);
        if (!result) {
            result = true;
            for (int j = 3; j <= layout - 1; ++j)
                if (kindOf(j) != kindOf(2))
                    result = false;
        }
    }
    int analog = 0, digital = 0;
    for (int j = 1; j <= layout; ++j)
        (kindOf(j) == 1 ? analog : digital) += 1;
    if ((kindOf(channel) == 1 && digital >= maxDigital) || (kindOf(channel) == 0 && analog >= maxAnalog))
        return false;
    return result;
}

void CChannelModeConfig::onUpdateChannelMode(int channel)
{
    ChangeChannelMode(channel);
    RefushAllChannelMode();
}

void CChannelModeConfig::ChangeChannelMode(int channel)
{
    if (channel < 1 || channel > m_chosenLayout)
        return;
    if (CChnDAModeWnd *tile = m_tiles.value(channel))
        tile->setChannelKind(tile->channelKind() == 1 ? 0 : 1);
}

// ---------------------------------------------------------------------------
// Save

void CChannelModeConfig::onSaveConfig()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (QStandardItem *cell = m_model->item(row, 0); cell && cell->checkState() == Qt::Checked) {
            setInt32At(kCurrentMode, row);
            break;
        }
    setFlagAt(kCustomEnabled, checkBoxCustom->isChecked());
    const int total = std::min(customRowInt(m_selectedRow, kChannelTotal), kMaxChannels);
    for (int channel = 1; channel <= total; ++channel)
        if (const CChnDAModeWnd *tile = m_tiles.value(channel))
            setByteAt(kChannelKinds + channel - 1, quint8(tile->channelKind()));
    setInt32At(kCustomLayout, m_chosenLayout);
    CConfigPageBase::onSaveConfig();
}
