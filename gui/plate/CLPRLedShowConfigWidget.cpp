#include "CLPRLedShowConfigWidget.h"

#include "CGlobalLogic.h"
#include "CLprLedScreenLabel.h"
#include "Clock.h"
#include "LprForm.h"
#include "TextField.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <cstring>

namespace {

using Tab = CLPRLedShowConfigWidget;

// The items each direction offers in each state; a kind not offered has its
// boxes hidden, and the free-text edits show only where Custom is offered.
constexpr bool kOffered[2][2][Tab::ItemKinds] = {
    // entrance: idle Time, Veh Left, Custom; busy Plate Code, Welcome
    {{true, true, false, false, false, false, false, true}, {false, false, true, true, false, false, false, false}},
    // exit: idle Time, Custom; busy Plate Code, Veh Pay, Veh Time, Veh Period
    {{true, false, false, false, false, false, false, true}, {false, false, true, false, true, true, true, false}},
};

// Translated in the tab's context.
const char *const kBoxTexts[Tab::ItemKinds] = {
    QT_TRANSLATE_NOOP("CLPRLedShowConfigWidget", "Time"),
    QT_TRANSLATE_NOOP("CLPRLedShowConfigWidget", "Veh Left"),
    QT_TRANSLATE_NOOP("CLPRLedShowConfigWidget", "Plate Code"),
    QT_TRANSLATE_NOOP("CLPRLedShowConfigWidget", "Welcome"),
    QT_TRANSLATE_NOOP("CLPRLedShowConfigWidget", "Veh Pay"),
    QT_TRANSLATE_NOOP("CLPRLedShowConfigWidget", "Veh Time"),
    QT_TRANSLATE_NOOP("CLPRLedShowConfigWidget", "Veh Period"),
    QT_TRANSLATE_NOOP("CLPRLedShowConfigWidget", "Custom"),
};

int stateOfRow(int row) { return row / 2; }
int lineOfRow(int row) { return row % 2 + 1; }
int rowOf(int state, int line) { return state * 2 + (line <= 1 ? 0 : 1); }

} // namespace

CLPRLedShowConfigWidget::CLPRLedShowConfigWidget(QWidget *parent)
    : CLprRecordTab(LprFunction::LPRLedSetConfig, &m_record, sizeof m_record, parent)
{
    setObjectName(QStringLiteral("CLPRLedShowConfigWidget"));
    setWindowTitle(QStringLiteral("CLPRLedShowConfigWidget"));
    resize(744, 490);
    setMaximumSize(720, 480);
    createForm();
    connectSignals();
    m_direction = Entrance;
    m_radioIn->setChecked(true);
    showItemsForDirection(Entrance);
    m_cancel->hide();
}

void CLPRLedShowConfigWidget::createForm()
{
    m_audio = new QCheckBox(this);
    m_audio->setObjectName(QStringLiteral("checkBoxAudio"));
    m_radioIn = new QRadioButton(tr("In"), this);
    m_radioIn->setObjectName(QStringLiteral("radioButtonIn"));
    m_radioIn->setMinimumWidth(75);
    m_radioOut = new QRadioButton(tr("Out"), this);
    m_radioOut->setObjectName(QStringLiteral("radioButtonOut"));
    m_radioOut->setMinimumWidth(75);
    m_apply = LprForm::toolButton(QStringLiteral("toolButtonApply"), tr("Apply"), this);
    m_cancel = LprForm::toolButton(QStringLiteral("toolButtonCancel"), tr("Cancel"), this);

    auto *audioLabel = new QLabel(tr("Audio Enable"), this);
    audioLabel->setObjectName(QStringLiteral("labelAudioEnable"));
    audioLabel->setMinimumWidth(120);
    auto *showLabel = new QLabel(tr("Led Show"), this);
    showLabel->setObjectName(QStringLiteral("label"));
    showLabel->setMinimumWidth(120);
    auto *screens = new QGroupBox(tr("Led Show"), this);
    screens->setObjectName(QStringLiteral("groupBox_3"));
    screens->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *states = new QGridLayout;
    states->setObjectName(QStringLiteral("gridLayout_2"));
    states->setSpacing(10);
    states->addWidget(createStateGroup(Idle, "groupBoxIdle", tr("Idle")), 0, 0);
    states->addWidget(createStateGroup(Busy, "groupBoxBusy", tr("Busy")), 1, 0);
    auto *screensGrid = new QGridLayout(screens);
    screensGrid->setObjectName(QStringLiteral("gridLayout_3"));
    screensGrid->setSpacing(6);
    screensGrid->setContentsMargins(11, 6, 11, 6);
    screensGrid->addLayout(states, 0, 0);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_4"));
    // Tighter than the other tabs: the two state groups with their screens
    // must fit the dialog's 520 pixels.
    grid->setSpacing(6);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->addWidget(audioLabel, 0, 0);
    grid->addWidget(m_audio, 0, 2);
    grid->addWidget(showLabel, 1, 0);
    grid->addWidget(m_radioIn, 1, 2);
    grid->addWidget(m_radioOut, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->addWidget(LprForm::line("line", this), 2, 0, 1, 5);
    grid->addWidget(screens, 3, 0, 1, 5);
    grid->addLayout(buttons, 4, 0, 1, 5);
}

// A state's two rows of item boxes beside its preview screen.
QGroupBox *CLPRLedShowConfigWidget::createStateGroup(State state, const char *name, const QString &title)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName(QString::fromLatin1(name));
    auto *grid = new QGridLayout(group);
    grid->setSpacing(6);
    grid->addLayout(createRow(state * 2), 0, 0);
    grid->addLayout(createRow(state * 2 + 1), 1, 0);
    m_screens[state] = new CLprLedScreenLabel(group);
    m_screens[state]->setFixedSize(150, 80);
    grid->addWidget(m_screens[state], 0, 1, 2, 1);
    return group;
}

QHBoxLayout *CLPRLedShowConfigWidget::createRow(int row)
{
    auto *layout = new QHBoxLayout;
    auto *label = new QLabel(lineOfRow(row) == 1 ? tr("First Line") : tr("Second Line"), this);
    label->setFixedSize(90, 25);
    layout->addWidget(label);
    for (int kind = 0; kind < ItemKinds; ++kind) {
        auto *box = new QCheckBox(tr(kBoxTexts[kind]), this);
        // At least 80 wide, and as wide as its text in the skin's font.
        box->setMinimumSize(80, 25);
        box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_boxes[row][kind] = box;
        layout->addWidget(box);
    }
    m_customEdits[row] = new QLineEdit(this);
    m_customEdits[row]->setFixedSize(90, 25);
    layout->addWidget(m_customEdits[row]);
    layout->addStretch(); // a stretch, not a widget: the skin paints widgets
    return layout;
}

void CLPRLedShowConfigWidget::connectSignals()
{
    connect(m_apply, &QToolButton::clicked, this, &Tab::onBtnApply);
    connect(m_cancel, &QToolButton::clicked, this, &Tab::onBtnCancel);
    connect(m_radioIn, &QRadioButton::clicked, this, &Tab::onBtnRadioIn);
    connect(m_radioOut, &QRadioButton::clicked, this, &Tab::onBtnRadioOut);
    for (int row = 0; row < Rows; ++row)
        for (int kind = 0; kind < ItemKinds; ++kind)
            connect(m_boxes[row][kind], &QCheckBox::clicked, this,
                    [this, id = kind + ItemKinds * row] { onCheckClicked(id); });
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLedSetConfig, this,
            &Tab::onUpdateGetLedSetConfig);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLedSetConfig, this,
            &Tab::onUpdateSetLedSetConfig);
}

void CLPRLedShowConfigWidget::showItemsForDirection(int direction)
{
    for (int row = 0; row < Rows; ++row) {
        const bool *offered = kOffered[direction][stateOfRow(row)];
        for (int kind = 0; kind < ItemKinds; ++kind)
            m_boxes[row][kind]->setVisible(offered[kind]);
        m_customEdits[row]->setVisible(offered[Custom]);
    }
}

void CLPRLedShowConfigWidget::onBtnRadioIn() { switchDirection(Entrance); }
void CLPRLedShowConfigWidget::onBtnRadioOut() { switchDirection(Exit); }

// Changes not applied to the direction shown so far are dropped: the form is
// filled again from the record.
void CLPRLedShowConfigWidget::switchDirection(Direction direction)
{
    (direction == Entrance ? m_radioIn : m_radioOut)->setChecked(true);
    if (m_direction == direction)
        return;
    m_direction = direction;
    showItemsForDirection(direction);
    configToUi();
    refreshScreens(1);
}

void CLPRLedShowConfigWidget::configToUi()
{
    for (auto &row : m_boxes)
        for (QCheckBox *box : row)
            box->setChecked(false);
    for (QLineEdit *edit : m_customEdits)
        edit->clear();
    refreshScreens(0);
    for (int entry = 0; entry < LPR_LED_ENTRIES; ++entry) {
        for (int state : {Idle, Busy}) {
            const LPRLedItemEntry &item = m_record.entries[m_direction][state][entry];
            if (item.enable == 0 || item.item < 0 || item.item >= ItemKinds)
                continue;
            const int row = rowOf(state, item.line);
            const QString text = item.item == Custom ? fieldText(item.text) : QString();
            m_boxes[row][item.item]->setChecked(true);
            if (item.item == Custom)
                m_customEdits[row]->setText(text);
            appendPreviewItem(item.item, item.line, state, text);
        }
    }
}

// Writes only the shown direction's two blocks, used entries first, ordered
// by kind and line; the rest of each block is zeroed.
void CLPRLedShowConfigWidget::uiToConfig()
{
    refreshScreens(0);
    int counts[2] = {0, 0};
    for (int kind = 0; kind < ItemKinds; ++kind)
        for (int row = 0; row < Rows; ++row)
            counts[stateOfRow(row)] = storeEntry(row, kind, counts[stateOfRow(row)]);
    for (int state : {Idle, Busy})
        for (int entry = counts[state]; entry < LPR_LED_ENTRIES; ++entry)
            std::memset(&m_record.entries[m_direction][state][entry], 0, sizeof(LPRLedItemEntry));
}

// A checked box that the shown direction does not offer is dropped. The free
// text is cut at a character boundary to fit its field, and the edit then
// shows what the screen will show.
int CLPRLedShowConfigWidget::storeEntry(int row, int kind, int count)
{
    QCheckBox *box = m_boxes[row][kind];
    if (!box || box->isHidden() || !box->isChecked())
        return count;
    LPRLedItemEntry entry{};
    entry.enable = 1;
    entry.line = static_cast<signed char>(lineOfRow(row));
    entry.item = static_cast<signed char>(kind);
    QString text;
    if (kind == Custom) {
        setField(entry.text, m_customEdits[row]->text());
        text = fieldText(entry.text);
        m_customEdits[row]->setText(text);
    }
    appendPreviewItem(kind, entry.line, stateOfRow(row), text);
    m_record.entries[m_direction][stateOfRow(row)][count] = entry;
    return count + 1;
}

QString CLPRLedShowConfigWidget::previewText(int item, const QString &text) const
{
    switch (item) {
    case Time: {
        const QDateTime now = Clock::instance().now();
        return QStringLiteral("%1%2%3%4%5%6%7%8%9%10")
            .arg(now.date().year()).arg(tr("Year")).arg(now.date().month()).arg(tr("Month"))
            .arg(now.date().day()).arg(tr("Day")).arg(now.time().hour()).arg(tr("Hour"))
            .arg(now.time().minute()).arg(tr("Minute"));
    }
    case VehLeft: return QStringLiteral("%1:%2").arg(tr("Free parking "), QStringLiteral("999"));
    case PlateCode: return tr("Show Plate Code");
    case Welcome: return tr("Welcome to Orvanta");
    case VehPay: return QStringLiteral("%1%2%3").arg(tr("Please Pay "), QStringLiteral("10"), tr(" yuan"));
    case VehTime: return QStringLiteral("%1%2%3").arg(tr("Stop Car for"), QStringLiteral("2"), tr(" hours"));
    case VehPeriod: return QStringLiteral("%1%2%3").arg(tr("Valid for "), QStringLiteral("30"), tr(" days"));
    case Custom: return text;
    default: return QString();
    }
}

// Only line 1 is the first line of the preview; any other line value counts
// as the second.
void CLPRLedShowConfigWidget::appendPreviewItem(int item, int line, int state, const QString &text)
{
    QString &target = m_previews[state * 2 + (line == 1 ? 0 : 1)];
    if (!target.isEmpty())
        target += QLatin1Char(' ');
    target += previewText(item, text);
}

// 0 empties the previews; 1 puts them on the screens and restarts scrolling
// (step 2); 3 stops both screens.
void CLPRLedShowConfigWidget::refreshScreens(int step)
{
    switch (step) {
    case 0:
        for (QString &preview : m_previews)
            preview.clear();
        break;
    case 1:
        for (int state : {Idle, Busy}) {
            m_screens[state]->stopScroll();
            m_screens[state]->setLineTexts(m_previews[state * 2], m_previews[state * 2 + 1]);
        }
        [[fallthrough]];
    case 2:
        for (CLprLedScreenLabel *screen : m_screens) {
            screen->stopScroll();
            screen->startScroll();
        }
        break;
    case 3:
        for (CLprLedScreenLabel *screen : m_screens)
            screen->stopScroll();
        break;
    default: break;
    }
}

// A kind other than Custom stands on at most one line of a state.
void CLPRLedShowConfigWidget::onCheckClicked(int id)
{
    const int row = id / ItemKinds;
    const int kind = id % ItemKinds;
    if (row < 0 || row >= Rows || kind == Custom || !m_boxes[row][kind]->isChecked())
        return;
    m_boxes[row ^ 1][kind]->setChecked(false);
}

void CLPRLedShowConfigWidget::onBtnApply()
{
    m_record.audio = m_audio->isChecked() ? 1 : 0;
    uiToConfig();
    writeRecord();
}

void CLPRLedShowConfigWidget::onBtnCancel()
{
    close();
}

void CLPRLedShowConfigWidget::hideEvent(QHideEvent *event)
{
    CLprRecordTab::hideEvent(event);
    refreshScreens(3);
}

void CLPRLedShowConfigWidget::onUpdateGetLedSetConfig(long device, int channel, int function, int result,
                                                      QByteArray record)
{
    if (!takeReadAnswer(device, channel, function, result, record, tr("Get Led Set Config Success"),
                        tr("Get Led Set Config Failed")))
        return;
    m_audio->setChecked(m_record.audio != 0);
    configToUi();
    refreshScreens(1);
}

// After a successful write the screens show the previews Apply built.
void CLPRLedShowConfigWidget::onUpdateSetLedSetConfig(long device, int channel, int function, int result)
{
    reportWriteAnswer(device, channel, function, result, tr("Set Led Set Config Success"),
                      tr("Set Led Set Config Failed"));
    if (isOwnAnswer(device, channel, function) && LprDevice::succeeded(result))
        refreshScreens(1);
}
