#include "CAlarmOutputConfig.h"

#include "ConfigDeviceContext.h"
#include "GuiLogging.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

constexpr int kCountOffset = 12;
constexpr int kFirstEntry = 16;
constexpr int kEntrySize = 8;
constexpr int kStatusInEntry = 4;
constexpr int kFirstOutputColumn = 2;

} // namespace

CAlarmOutputConfig::CAlarmOutputConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmOutputConfig"));
    setWindowTitle(tr("CAlarmOutputConfig"));
    resize(617, 324);
    createWidgets();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createLayout();
    connectSignals();
}

void CAlarmOutputConfig::createWidgets()
{
    m_rowLabels = {namedChild<QLabel>("labelAlarmMode", tr("AlarmMode")), namedChild<QLabel>("labelAuto", tr("Auto")),
                   namedChild<QLabel>("labelManual", tr("Manual")), namedChild<QLabel>("labelClosed", tr("Closed")),
                   namedChild<QLabel>("labelStatus", tr("Status"))};
    labelAll = namedChild<QLabel>("labelAll", tr("All"));
    const auto radio = [this](int column, int row) {
        auto *button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("radioButton%1_%2").arg(column).arg(row));
        return button;
    };
    radioButton0_1 = radio(0, 1);
    radioButton0_2 = radio(0, 2);
    radioButton0_3 = radio(0, 3);
    // The "All" buttons are independent of each other and of the outputs.
    for (QRadioButton *all : {radioButton0_1, radioButton0_2, radioButton0_3})
        all->setAutoExclusive(false);
    for (int k = 0; k < kMaxOutputs; ++k) {
        const int number = k + 1;
        columnLabels << namedChild<QLabel>(number == 1 ? "label" : qPrintable(QStringLiteral("label_%1").arg(number)),
                                           QString::number(number));
        autoButtons << radio(number, 1);
        manualButtons << radio(number, 2);
        closedButtons << radio(number, 3);
        auto *status = new QCheckBox(this);
        status->setObjectName(QStringLiteral("checkBox%1").arg(number));
        status->setEnabled(false);
        excludeFromControlsEnabled(status); // shows the device's state only
        statusBoxes << status;
        auto *group = new QButtonGroup(this);
        group->addButton(autoButtons[k]);
        group->addButton(manualButtons[k]);
        group->addButton(closedButtons[k]);
        m_groups << group;
    }
}

void CAlarmOutputConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 40, 40, 40);
    for (int row = 0; row < m_rowLabels.size(); ++row)
        grid->addWidget(m_rowLabels[row], row, 0);
    grid->addWidget(labelAll, 0, 1);
    grid->addWidget(radioButton0_1, 1, 1);
    grid->addWidget(radioButton0_2, 2, 1);
    grid->addWidget(radioButton0_3, 3, 1);
    for (int k = 0; k < kMaxOutputs; ++k) {
        const int column = kFirstOutputColumn + k;
        grid->addWidget(columnLabels[k], 0, column);
        grid->addWidget(autoButtons[k], 1, column);
        grid->addWidget(manualButtons[k], 2, column);
        grid->addWidget(closedButtons[k], 3, column);
        grid->addWidget(statusBoxes[k], 4, column);
    }
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 11);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
    QHBoxLayout *buttons = createButtonRow(QStringLiteral("NormalControlButton"));
    buttons->setSpacing(6);
    grid->addLayout(buttons, 6, 0, 1, 12);
}

void CAlarmOutputConfig::connectSignals()
{
    for (int k = 0; k < kMaxOutputs; ++k) {
        connect(autoButtons[k], &QRadioButton::toggled, this, &CAlarmOutputConfig::onAutoBtnToggled);
        connect(manualButtons[k], &QRadioButton::toggled, this, &CAlarmOutputConfig::onManualBtnToggled);
        connect(closedButtons[k], &QRadioButton::toggled, this, &CAlarmOutputConfig::onCloseBtnToggled);
    }
    connect(radioButton0_1, &QRadioButton::toggled, this, &CAlarmOutputConfig::onAutoAllToggled);
    connect(radioButton0_2, &QRadioButton::toggled, this, &CAlarmOutputConfig::onManualAllToggled);
    connect(radioButton0_3, &QRadioButton::toggled, this, &CAlarmOutputConfig::onCloseAllToggled);
}

// The outputs the record holds; 0 when its count is outside 1..8.
int CAlarmOutputConfig::outputCount() const
{
    const int count = int32At(kCountOffset);
    return count >= 1 && count <= kMaxOutputs ? count : 0;
}

// A count outside 1..8 fills nothing and leaves the page disabled, as its
// show left it: nothing of such a record can be edited or sent.
void CAlarmOutputConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update AlarmOutputConfig";
    setControlsEnabled(ok != 0);
    const int count = outputCount();
    if (count == 0)
        return;
    const bool several = g_configDeviceContext.alarmOutputs > 1;
    for (QWidget *all : QList<QWidget *>{labelAll, radioButton0_1, radioButton0_2, radioButton0_3})
        all->setVisible(several);
    for (int k = 0; k < kMaxOutputs; ++k) {
        for (QWidget *widget : QList<QWidget *>{columnLabels[k], autoButtons[k], manualButtons[k], closedButtons[k],
                                                statusBoxes[k]})
            widget->setVisible(k < count);
        if (k < count)
            showOutput(k);
    }
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// A mode the page does not know leaves the output's buttons as they were.
void CAlarmOutputConfig::showOutput(int k)
{
    const int entry = kFirstEntry + k * kEntrySize;
    switch (int32At(entry)) {
    case Auto: autoButtons[k]->setChecked(true); break;
    case Manual: manualButtons[k]->setChecked(true); break;
    case Closed: closedButtons[k]->setChecked(true); break;
    default: break;
    }
    statusBoxes[k]->setChecked(int32At(entry + kStatusInEntry) != 0);
}

// The status words go out as 0: the device reports them, the client sets none.
void CAlarmOutputConfig::onSaveConfig()
{
    for (int k = 0; k < outputCount(); ++k) {
        const int entry = kFirstEntry + k * kEntrySize;
        int mode = Auto;
        if (manualButtons[k]->isChecked())
            mode = Manual;
        else if (closedButtons[k]->isChecked())
            mode = Closed;
        setInt32At(entry, mode);
        setInt32At(entry + kStatusInEntry, 0);
    }
    CConfigPageBase::onSaveConfig();
}

void CAlarmOutputConfig::setRowForAll(const QList<QRadioButton *> &row, bool on)
{
    for (int k = 0; k < outputCount(); ++k)
        row[k]->setChecked(on);
}

void CAlarmOutputConfig::onAutoAllToggled(bool on)
{
    setRowForAll(autoButtons, on);
    if (on) {
        radioButton0_2->setChecked(false);
        radioButton0_3->setChecked(false);
    }
}

void CAlarmOutputConfig::onManualAllToggled(bool on)
{
    setRowForAll(manualButtons, on);
    if (on) {
        radioButton0_1->setChecked(false);
        radioButton0_3->setChecked(false);
    }
}

void CAlarmOutputConfig::onCloseAllToggled(bool on)
{
    setRowForAll(closedButtons, on);
    if (on) {
        radioButton0_1->setChecked(false);
        radioButton0_2->setChecked(false);
    }
}

// The "All" button of a row is on exactly when every output is in its mode.
void CAlarmOutputConfig::recount(const QList<QRadioButton *> &row, QRadioButton *all)
{
    const auto on = std::count_if(row.begin(), row.end(), [](QRadioButton *button) { return button->isChecked(); });
    all->setChecked(on == int32At(kCountOffset));
}

void CAlarmOutputConfig::onAutoBtnToggled(bool)
{
    recount(autoButtons, radioButton0_1);
}

void CAlarmOutputConfig::onManualBtnToggled(bool)
{
    recount(manualButtons, radioButton0_2);
}

void CAlarmOutputConfig::onCloseBtnToggled(bool)
{
    recount(closedButtons, radioButton0_3);
}
