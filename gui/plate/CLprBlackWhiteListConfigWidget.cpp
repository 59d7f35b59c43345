#include "CLprBlackWhiteListConfigWidget.h"

#include "CGlobalLogic.h"
#include "LprForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The record's work-mode values in the order of the work-mode click IDs.
constexpr unsigned char kWorkModeOf[3] = {1, 2, 0}; // OffLine Work, Always Work, Close

QRadioButton *radio(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

QCheckBox *check(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QButtonGroup *exclusiveGroup(QRadioButton *const (&buttons)[3], QObject *parent)
{
    auto *group = new QButtonGroup(parent);
    for (QRadioButton *button : buttons)
        group->addButton(button);
    return group;
}

// Which of three buttons is checked, -1 when none.
template <typename Button>
int checkedIndex(Button *const (&buttons)[3])
{
    for (int index = 0; index < 3; ++index)
        if (buttons[index]->isChecked())
            return index;
    return -1;
}

} // namespace

CLprBlackWhiteListConfigWidget::CLprBlackWhiteListConfigWidget(QWidget *parent)
    : CLprRecordTab(LprFunction::LPRBlackWhiteListMode, &m_record, sizeof m_record, parent)
{
    setObjectName(QStringLiteral("CLprBlackWhiteListConfigWidget"));
    resize(778, 441);
    createList(m_black, QStringLiteral("Black"), tr("Black List"));
    createList(m_white, QStringLiteral("White"), tr("White List"));
    m_black.group->setObjectName(QStringLiteral("groupBox_2"));
    m_white.group->setObjectName(QStringLiteral("groupBox"));
    m_black.group->setLayout(listLayout(m_black, QStringLiteral("Black"), "line_2"));
    m_white.group->setLayout(listLayout(m_white, QStringLiteral("White"), "line"));
    m_apply = LprForm::toolButton("toolButtonApply", tr("Apply"), this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    grid->addWidget(m_white.group, 0, 0, 1, 3);
    grid->addWidget(m_black.group, 1, 0, 1, 3);
    grid->setRowStretch(2, 1);
    grid->addLayout(LprForm::centredRow(m_apply), 3, 0, 1, 3);

    connectSignals();
    for (ListControls *list : {&m_black, &m_white}) {
        list->matches[3]->setChecked(false);
        for (QRadioButton *length : list->lengths)
            length->setEnabled(false);
    }
}

void CLprBlackWhiteListConfigWidget::createList(ListControls &list, const QString &suffix, const QString &title)
{
    list.group = new QGroupBox(title, this);
    QWidget *group = list.group;
    list.workModes[0] = radio("radioButtonOfflineWork" + suffix, tr("OffLine Work"), group);
    list.workModes[1] = radio("radioButtonAlwaysWork" + suffix, tr("Always Work"), group);
    list.workModes[2] = radio("radioButtonClose" + suffix, tr("Close"), group);
    for (int index = 0; index < 3; ++index)
        list.lengths[index] = radio(QStringLiteral("radioButtonMisunderstandingLength%1%2").arg(index + 1).arg(suffix),
                                    QString::number(index + 1), group);
    list.matches[0] = check("checkBoxExact" + suffix, tr("Exact"), group);
    list.matches[1] = check("checkBoxIgnoreChinese" + suffix, tr("Iganre Chinese"), group);
    list.matches[2] = check("checkBoxSimilarChar" + suffix, tr("Similar Char"), group);
    list.matches[3] = check("checkBoxPlainChar" + suffix, tr("Plain Char"), group);
    list.matches[3]->setMinimumWidth(150);
    exclusiveGroup(list.workModes, this);
    exclusiveGroup(list.lengths, this);
}

// Work mode row (label, Close, OffLine Work, Always Work), a line, the three
// match options one under another, then Plain Char with the lengths.
QGridLayout *CLprBlackWhiteListConfigWidget::listLayout(ListControls &list, const QString &suffix,
                                                         const char *lineName)
{
    auto *grid = new QGridLayout;
    auto *modeRow = new QHBoxLayout;
    auto *modeLabel = new QLabel(tr("Work Mode"), list.group);
    modeLabel->setObjectName("labelWorkMode" + suffix);
    modeRow->addWidget(modeLabel);
    modeRow->addWidget(list.workModes[2]);
    modeRow->addWidget(list.workModes[0]);
    modeRow->addWidget(list.workModes[1]);
    modeRow->addStretch();
    grid->addLayout(modeRow, 0, 0);
    grid->addWidget(LprForm::line(lineName, list.group), 1, 0);
    for (int index = 0; index < 3; ++index)
        grid->addWidget(list.matches[index], 2 + index, 0);
    auto *lengthRow = new QHBoxLayout;
    auto *lengthLabel = new QLabel(tr("Misunderstanding length"), list.group);
    lengthLabel->setObjectName("labelMisunderstandingLength" + suffix);
    lengthRow->addWidget(list.matches[3]);
    lengthRow->addWidget(lengthLabel);
    for (QRadioButton *length : list.lengths)
        lengthRow->addWidget(length);
    lengthRow->addStretch();
    grid->addLayout(lengthRow, 5, 0);
    return grid;
}

void CLprBlackWhiteListConfigWidget::connectList(ListControls &list, int idOffset)
{
    QAbstractButton *const controls[10] = {list.workModes[0], list.workModes[1], list.workModes[2],
                                           list.lengths[0],   list.lengths[1],   list.lengths[2],
                                           list.matches[0],   list.matches[1],   list.matches[2],
                                           list.matches[3]};
    for (int index = 0; index < 10; ++index)
        connect(controls[index], &QAbstractButton::clicked, this,
                [this, id = idOffset + index] { onRadioBtnWorkMode(id); });
}

void CLprBlackWhiteListConfigWidget::connectSignals()
{
    connect(m_apply, &QToolButton::clicked, this, &CLprBlackWhiteListConfigWidget::onBtnApply);
    connectList(m_black, 0);
    connectList(m_white, kWhiteIdOffset);
    connect(m_black.matches[3], &QCheckBox::stateChanged, this,
            &CLprBlackWhiteListConfigWidget::onStateChangedPlainCharBlack);
    connect(m_white.matches[3], &QCheckBox::stateChanged, this,
            &CLprBlackWhiteListConfigWidget::onStateChangedPlainCharWhite);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteListMode, this,
            &CLprBlackWhiteListConfigWidget::onUpdateGetLPRBlackWhiteListMode);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPRBlackWhiteListMode, this,
            &CLprBlackWhiteListConfigWidget::onUpdateSetLPRBlackWhiteListMode);
}

void CLprBlackWhiteListConfigWidget::onRadioBtnWorkMode(int id)
{
    if (id >= 0 && id < kWhiteIdOffset)
        applyClickRule(m_black, id);
    else if (id >= kWhiteIdOffset && id < 2 * kWhiteIdOffset)
        applyClickRule(m_white, id - kWhiteIdOffset);
}

// Exact excludes the three loose options and never switches itself off; the
// loose options combine freely, but the last one checked stays checked.
void CLprBlackWhiteListConfigWidget::applyClickRule(ListControls &list, int id)
{
    if (id <= Close) {
        list.workModes[id]->setChecked(true);
    } else if (id < Exact) {
        list.lengths[id - Length1]->setChecked(true);
    } else if (id == Exact) {
        list.matches[0]->setChecked(true);
        for (int index = 1; index < 4; ++index)
            list.matches[index]->setChecked(false);
    } else if (id <= PlainChar) {
        list.matches[0]->setChecked(false);
        if (!list.matches[1]->isChecked() && !list.matches[2]->isChecked() && !list.matches[3]->isChecked())
            list.matches[id - Exact]->setChecked(true);
    }
}

void CLprBlackWhiteListConfigWidget::onStateChangedPlainCharBlack(int state)
{
    for (QRadioButton *length : m_black.lengths)
        length->setEnabled(state != 0);
}

void CLprBlackWhiteListConfigWidget::onStateChangedPlainCharWhite(int state)
{
    for (QRadioButton *length : m_white.lengths)
        length->setEnabled(state != 0);
}

// A work mode or length that no button shows keeps the record's byte.
void CLprBlackWhiteListConfigWidget::uiToEntry(const ListControls &list, LPRBlackWhiteListEntry &entry)
{
    const int mode = checkedIndex(list.workModes);
    if (mode >= 0)
        entry.workMode = kWorkModeOf[mode];
    unsigned char flags = 0;
    for (int bit = 0; bit < 4; ++bit)
        if (list.matches[bit]->isChecked())
            flags |= static_cast<unsigned char>(1u << bit);
    entry.matchFlags = flags;
    const int length = checkedIndex(list.lengths);
    if (length >= 0)
        entry.misunderstandingLength = static_cast<unsigned char>(length + 1);
}

void CLprBlackWhiteListConfigWidget::entryToUi(const LPRBlackWhiteListEntry &entry, ListControls &list)
{
    for (int index = 0; index < 3; ++index)
        if (entry.workMode == kWorkModeOf[index])
            list.workModes[index]->setChecked(true);
    for (int bit = 0; bit < 4; ++bit)
        list.matches[bit]->setChecked((entry.matchFlags >> bit) & 1);
    const int length = entry.misunderstandingLength == 2 || entry.misunderstandingLength == 3
                           ? entry.misunderstandingLength
                           : 1;
    list.lengths[length - 1]->setChecked(true);
}

void CLprBlackWhiteListConfigWidget::onBtnApply()
{
    m_record.black.listKind = 0;
    m_record.white.listKind = 1;
    uiToEntry(m_black, m_record.black);
    uiToEntry(m_white, m_record.white);
    writeRecord();
}

void CLprBlackWhiteListConfigWidget::onUpdateGetLPRBlackWhiteListMode(long device, int channel, int function,
                                                                      int result, QByteArray record)
{
    if (!takeReadAnswer(device, channel, function, result, record, tr("Get Black White List Mode Config Success"),
                        tr("Get Black White List Mode Config Failed")))
        return;
    // Each entry names its list; one that names the wrong list is not shown.
    if (m_record.black.listKind == 0)
        entryToUi(m_record.black, m_black);
    if (static_cast<signed char>(m_record.white.listKind) > 0)
        entryToUi(m_record.white, m_white);
}

// A failed write is reported too: without it the operator would take the
// lists' mode as applied.
void CLprBlackWhiteListConfigWidget::onUpdateSetLPRBlackWhiteListMode(long device, int channel, int function,
                                                                      int result)
{
    reportWriteAnswer(device, channel, function, result, tr("Set Black White List Mode Config Success"),
                      tr("Set Black White List Mode Config Failed"));
}
