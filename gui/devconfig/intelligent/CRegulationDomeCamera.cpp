#include "CRegulationDomeCamera.h"

#include "CDomeCameraPresetPoint.h"
#include "FancyMessageBox.h"
#include "RecordField.h"
#include "SetwrightRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <cstring>

namespace {

constexpr int kPresetTracking = 0;
constexpr int kChangedLimits = 18;
// Over times run from 10 to 29.
constexpr int kFirstOverTime = 10;
constexpr int kOverTimes = 20;
constexpr int kButtonHeight = 25;
constexpr int kOkHeight = 30;

QStringList numbers(int first, int count)
{
    QStringList texts;
    for (int n = first; n < first + count; ++n)
        texts << QString::number(n);
    return texts;
}

} // namespace

CRegulationDomeCamera::CRegulationDomeCamera(QWidget *parent) : CBoxDialog(QString(), parent)
{
    setWindowTitle(QStringLiteral("CRegulationDomeCamera"));
    setBandText(tr("Regulation Dome Camera"));
    setDragEnabled(false);
    resize(468, 406);
    createWidgets();
    createTable();
    createLayout();
    m_presetPoint = new CDomeCameraPresetPoint(this);
    m_presetPoint->hide();
    connectSignals();
}

void CRegulationDomeCamera::createWidgets()
{
    const auto newLabel = [this](const char *name, const QString &text) {
        auto *made = new QLabel(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto newCombo = [this](const char *name, const QStringList &items) {
        auto *made = new QComboBox(this);
        made->setObjectName(QLatin1String(name));
        for (const QString &item : items)
            made->addItem(item, QVariant());
        return made;
    };
    const auto newButton = [this](const char *name, const QString &text, int height) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumHeight(height);
        return made;
    };
    checkBoxEnable = new QCheckBox(tr("Enable"), this);
    checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    labelTrackSpeed = newLabel("labelTrackSpeed", tr("TrackSpeed"));
    comboBoxTrackSpeed = newCombo("comboBoxTrackSpeed", {tr("quick"), tr("mid"), tr("slow")});
    label = newLabel("label", tr("TargetSize"));
    comboBoxTargetSize = newCombo("comboBoxTargetSize", {tr("big"), tr("mid"), tr("small")});
    label_9 = newLabel("label_9", tr("ChangedLimet"));
    comboBoxChangedLimet = newCombo("comboBoxChangedLimet", numbers(1, kChangedLimits));
    label_2 = newLabel("label_2", tr("Type"));
    comboBoxType = newCombo("comboBoxType", {tr("Presetpoint tracking"), tr("cruise tracking")});
    label_3 = newLabel("label_3", tr("OverTime"));
    comboBoxOverTime = newCombo("comboBoxOverTime", numbers(kFirstOverTime, kOverTimes));
    label_4 = newLabel("label_4", tr("Keep Watch"));
    comboBoxKeepWatch = newCombo("comboBoxKeepWatch", numbers(1, kPresetCount));
    pushButton = newButton("pushButton", tr("Regional Block"), 0);
    label_5 = newLabel("label_5", tr("Cruise line"));
    comboBoxCruise = newCombo("comboBoxCruise", numbers(1, DomeRule::kLineCount));
    label_6 = newLabel("label_6", tr("Preset point"));
    comboBoxPreset = newCombo("comboBoxPreset", numbers(1, kPresetCount));
    label_7 = newLabel("label_7", tr("TimeInterVal"));
    lineEditTime = new QLineEdit(this);
    lineEditTime->setObjectName(QStringLiteral("lineEditTime"));
    lineEditTime->setMinimumHeight(20);
    lineEditTime->setMaximumWidth(50);
    pushButtonAdd = newButton("pushButtonAdd", tr("AddPresetPoint"), kButtonHeight);
    pushButtonDelete = newButton("pushButtonDelete", tr("DeletePRPoint"), kButtonHeight);
    pushButtonOk = newButton("NormalControlButton", tr("OK"), kOkHeight);
    pushButtonCancel = newButton("NormalControlButton", tr("Cancel"), kOkHeight);
}

void CRegulationDomeCamera::createTable()
{
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({tr("No."), tr("PresetPoint"), tr("TimeInterval")});
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setModel(m_model);
    tableView->setColumnWidth(0, 40);
    tableView->setColumnWidth(1, 95);
    tableView->setColumnWidth(2, 100);
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->verticalHeader()->hide();
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableView->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void CRegulationDomeCamera::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(30, 45, 30, 20);
    grid->addWidget(checkBoxEnable, 0, 0, 1, 2);
    grid->addWidget(labelTrackSpeed, 0, 3);
    grid->addWidget(comboBoxTrackSpeed, 0, 4);
    grid->addWidget(label, 1, 0, 1, 2);
    grid->addWidget(comboBoxTargetSize, 1, 2);
    grid->addWidget(label_9, 1, 3);
    grid->addWidget(comboBoxChangedLimet, 1, 4);
    grid->addWidget(label_2, 2, 0);
    grid->addWidget(comboBoxType, 2, 2, 1, 2);
    grid->addWidget(label_3, 3, 0, 1, 2);
    grid->addWidget(comboBoxOverTime, 3, 2);
    grid->addWidget(label_4, 3, 3);
    grid->addWidget(comboBoxKeepWatch, 3, 4);
    grid->addWidget(pushButton, 4, 0, 1, 3);
    grid->addWidget(label_5, 5, 0, 1, 2);
    grid->addWidget(comboBoxCruise, 5, 2);
    grid->addWidget(label_6, 6, 0, 1, 2);
    grid->addWidget(comboBoxPreset, 6, 2);
    grid->addWidget(label_7, 6, 3);
    grid->addWidget(lineEditTime, 6, 4, 1, 2);
    grid->addWidget(tableView, 7, 0, 2, 5);
    grid->addWidget(pushButtonAdd, 7, 5);
    grid->addWidget(pushButtonDelete, 8, 5);
    grid->addItem(new QSpacerItem(68, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 9, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addWidget(pushButtonOk);
    buttons->addWidget(pushButtonCancel);
    grid->addLayout(buttons, 9, 3, 1, 3);
}

void CRegulationDomeCamera::connectSignals()
{
    connect(m_presetPoint, &CDomeCameraPresetPoint::savePresetPointInfo, this,
            &CRegulationDomeCamera::onSavePresetPointInfo);
    connect(comboBoxPreset, &QComboBox::currentIndexChanged, this, &CRegulationDomeCamera::onComboBoxPresetChanged);
    connect(comboBoxType, &QComboBox::currentIndexChanged, this, &CRegulationDomeCamera::onComboBoxTypeChanged);
    connect(pushButtonAdd, &QPushButton::clicked, this, &CRegulationDomeCamera::onAddPresetPoint);
    connect(pushButtonDelete, &QPushButton::clicked, this, &CRegulationDomeCamera::onDeletaDataRow);
    connect(pushButton, &QPushButton::clicked, this, &CRegulationDomeCamera::onOpenPresetPointSetting);
    connect(comboBoxCruise, &QComboBox::currentIndexChanged, this, &CRegulationDomeCamera::onComboBoxCruiseChanged);
    connect(this, &CRegulationDomeCamera::updateCapturePic, m_presetPoint, &CDomeCameraPresetPoint::updateCapturePic);
    connect(pushButtonCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(pushButtonOk, &QPushButton::clicked, this, &CRegulationDomeCamera::onSaveDomeConfigInfo);
}

int CRegulationDomeCamera::ruleInt(int offset) const
{
    return RecordField::int32At(m_rule.data(), int(m_rule.size()), offset);
}

void CRegulationDomeCamera::setRuleInt(int offset, int value)
{
    RecordField::setInt32At(m_rule.data(), int(m_rule.size()), offset, value);
}

// A point of the shown line: field 0 the preset number, 1 the dwell time;
// both are signed bytes.
qint8 CRegulationDomeCamera::pointByte(int point, int field) const
{
    return qint8(m_rule[size_t(DomeRule::pointOffset(m_shownCruiseLine, point) + field)]);
}

void CRegulationDomeCamera::setPoint(int point, int preset, int interval)
{
    const size_t at = size_t(DomeRule::pointOffset(m_shownCruiseLine, point));
    m_rule[at] = char(preset);
    m_rule[at + 1] = char(interval);
}

// A value outside the list shows the combo empty.
void CRegulationDomeCamera::selectIndex(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// An empty combo (a device value outside its list) keeps the value as read,
// instead of writing a number computed from no selection.
void CRegulationDomeCamera::storeIndex(QComboBox *combo, int offset, int base)
{
    if (combo->currentIndex() >= 0)
        setRuleInt(offset, combo->currentIndex() + base);
}

void CRegulationDomeCamera::setRuleInfo(const char *rule, int target, const char *shelterBlock)
{
    if (!rule)
        return;
    m_ptzTarget = target;
    std::memcpy(m_rule.data(), rule, m_rule.size());
    if (shelterBlock)
        std::memcpy(m_shelter.data(), shelterBlock, m_shelter.size());
    checkBoxEnable->setChecked(ruleInt(DomeRule::kEnable) != 0);
    selectIndex(comboBoxTrackSpeed, ruleInt(DomeRule::kTrackSpeed));
    selectIndex(comboBoxTargetSize, ruleInt(DomeRule::kTargetSize));
    selectIndex(comboBoxChangedLimet, ruleInt(DomeRule::kChangedLimit) - 1);
    const int type = ruleInt(DomeRule::kType);
    selectIndex(comboBoxType, type);
    const int overTime = type == 1 ? DomeRule::kCruiseOverTime : DomeRule::kPresetOverTime;
    selectIndex(comboBoxOverTime, ruleInt(overTime) - kFirstOverTime);
    selectIndex(comboBoxKeepWatch, ruleInt(DomeRule::kKeepWatchPreset) - 1);
    const int line = ruleInt(DomeRule::kCruiseLine);
    m_shownCruiseLine = line >= 0 && line < DomeRule::kLineCount ? line : 0;
    selectIndex(comboBoxCruise, line);
    // Choosing the preset writes point 0; the point as read decides the choice.
    const int firstPreset = pointByte(0, 0);
    const int firstInterval = pointByte(0, 1);
    comboBoxPreset->blockSignals(true);
    selectIndex(comboBoxPreset, firstPreset - 1);
    comboBoxPreset->blockSignals(false);
    lineEditTime->setText(QString::number(firstInterval));
    showTypeWidgets(type == kPresetTracking ? kPresetTracking : 1);
    rebuildTable();
}

void CRegulationDomeCamera::showTypeWidgets(int type)
{
    const bool preset = type == kPresetTracking;
    for (QWidget *widget : QList<QWidget *>{label_4, comboBoxKeepWatch, pushButton})
        widget->setVisible(preset);
    for (QWidget *widget : QList<QWidget *>{label_5, comboBoxCruise, label_6, comboBoxPreset, label_7, lineEditTime,
                                            tableView, pushButtonAdd, pushButtonDelete})
        widget->setVisible(!preset);
}

void CRegulationDomeCamera::rebuildTable()
{
    m_model->removeRows(0, m_model->rowCount());
    for (int k = 0; k < DomeRule::kPointsPerLine; ++k) {
        if (pointByte(k, 0) == 0)
            continue;
        QList<QStandardItem *> row;
        for (int value : {k + 1, int(pointByte(k, 0)), int(pointByte(k, 1))}) {
            auto *item = new QStandardItem(QString::number(value));
            item->setTextAlignment(Qt::AlignCenter);
            row << item;
        }
        m_model->appendRow(row);
    }
}

void CRegulationDomeCamera::onComboBoxTypeChanged(int index)
{
    const int overTime = index == kPresetTracking ? DomeRule::kPresetOverTime : DomeRule::kCruiseOverTime;
    selectIndex(comboBoxOverTime, ruleInt(overTime) - kFirstOverTime);
    showTypeWidgets(index);
    m_currentType = index;
}

void CRegulationDomeCamera::onComboBoxCruiseChanged(int index)
{
    if (index < 0 || index >= DomeRule::kLineCount)
        return;
    m_shownCruiseLine = index;
    rebuildTable();
}

// The combo chooses the preset of the next Add only. Written into the line
// it would rewrite the first point each time the operator picks the preset
// of the next one (a line built as 3, 4, 5 would be stored as 5, 4, 5), and
// on an empty line it would make a point without a dwell time.
void CRegulationDomeCamera::onComboBoxPresetChanged(int)
{
}

void CRegulationDomeCamera::onAddPresetPoint()
{
    const int minutes = lineEditTime->text().toInt();
    if (minutes < kMinDwell || minutes > kMaxDwell) {
        FancyMessageBox::showMessage(tr("The time interval must be more than 5 and less than 120 minutes"));
        return;
    }
    for (int k = 0; k < DomeRule::kPointsPerLine; ++k) {
        if (pointByte(k, 0) == 0) {
            setPoint(k, comboBoxPreset->currentIndex() + 1, minutes);
            break;
        }
    }
    rebuildTable();
}

void CRegulationDomeCamera::onDeletaDataRow()
{
    const QModelIndexList selected = tableView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const int row = selected.last().row();
    if (row < 0 || row >= DomeRule::kPointsPerLine)
        return;
    m_model->removeRow(row);
    for (int k = row; k < DomeRule::kPointsPerLine - 1; ++k)
        setPoint(k, pointByte(k + 1, 0), pointByte(k + 1, 1));
    setPoint(DomeRule::kPointsPerLine - 1, 0, 0);
    rebuildTable();
}

void CRegulationDomeCamera::onOpenPresetPointSetting()
{
    emit ptzControllOrder(kGoToPreset, comboBoxKeepWatch->currentIndex() + 1, m_ptzTarget,
                          comboBoxTrackSpeed->currentIndex() + 1, kDomePictureKind);
    m_presetPoint->setPresetInfo(m_shelter.data());
    m_presetPoint->exec();
}

void CRegulationDomeCamera::onSavePresetPointInfo()
{
    std::memcpy(m_shelter.data(), m_presetPoint->presetBlock(), m_shelter.size());
}

void CRegulationDomeCamera::onSaveDomeConfigInfo()
{
    const int overTime = comboBoxType->currentIndex() == kPresetTracking ? DomeRule::kPresetOverTime
                                                                           : DomeRule::kCruiseOverTime;
    storeIndex(comboBoxOverTime, overTime, kFirstOverTime);
    setRuleInt(DomeRule::kEnable, checkBoxEnable->isChecked() ? 1 : 0);
    storeIndex(comboBoxTrackSpeed, DomeRule::kTrackSpeed, 0);
    storeIndex(comboBoxTargetSize, DomeRule::kTargetSize, 0);
    storeIndex(comboBoxChangedLimet, DomeRule::kChangedLimit, 1);
    storeIndex(comboBoxType, DomeRule::kType, 0);
    storeIndex(comboBoxKeepWatch, DomeRule::kKeepWatchPreset, 1);
    storeIndex(comboBoxCruise, DomeRule::kCruiseLine, 0);
    accept();
    emit getStrRuleBCT();
}
