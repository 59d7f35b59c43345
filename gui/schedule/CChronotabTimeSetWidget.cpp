#include "CChronotabTimeSetWidget.h"

#include "CCheckCombox.h"
#include "CChronotabPeriodTextWidget.h"
#include "CChronotabPeriodWidget.h"
#include "CChronotabTimWeekDayWidget.h"
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "CMyThread.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int kDays = 7;
constexpr int kPeriods = 6;
constexpr int kDayEnd = 86399;

QString channelText(const Tavrin_ChronotabDeviceInfo &channel)
{
    return QStringLiteral("%1:%2").arg(fieldText(channel.Name), fieldText(channel.ChannelName));
}

QString legendStyle(const QString &picture)
{
    const QString icon = getSkinFolder() + QStringLiteral("/icons/") + picture;
    return QStringLiteral("QCheckBox{spacing: 5px;}QCheckBox::indicator{width: 15px; height: 15px;}"
                          "QCheckBox::indicator:unchecked{image:url(%1);}QCheckBox::indicator:checked{image:url(%1);}"
                          "QCheckBox::indicator:checked:disabled{image:url(%1);}")
        .arg(icon);
}

QToolButton *formButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    button->setMinimumSize(80, 25);
    return button;
}

bool samePeriods(const Tavrin_ChronotabDay &a, const Tavrin_ChronotabDay &b)
{
    for (int p = 0; p < kPeriods; ++p) {
        const Tavrin_ChronotabPeriod &x = a.Periods[p];
        const Tavrin_ChronotabPeriod &y = b.Periods[p];
        if (x.RecordType != y.RecordType || x.StartTime != y.StartTime || x.EndTime != y.EndTime)
            return false;
    }
    return true;
}
} // namespace

CChronotabTimeSetWidget::CChronotabTimeSetWidget(QWidget *parent) : QWidget(parent)
{
    m_worker = new CMyThread;
    m_worker->setCallback(&CChronotabTimeSetWidget::runJob, reinterpret_cast<intptr_t>(this));
    createForm();
    connectSignals();
    updateButtons();
}

// A job still running finishes first: it uses the page's plans.
CChronotabTimeSetWidget::~CChronotabTimeSetWidget()
{
    m_worker->wait();
    delete m_worker;
}

void CChronotabTimeSetWidget::createForm()
{
    resize(928, 544);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(10);
    auto *top = new QHBoxLayout;
    auto *channelLabel = new QLabel(tr("Record Channel"), this);
    channelLabel->setObjectName(QStringLiteral("labelRecordChannel"));
    m_channelCombo = new QComboBox(this);
    m_channelCombo->setObjectName(QStringLiteral("comboBoxRecordChannel"));
    m_channelCombo->setMinimumSize(150, 25);
    top->addWidget(channelLabel);
    top->addWidget(m_channelCombo);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const struct { const char *name; const char *text; const char *picture; } legend[] = {
        {"checkBoxNormal", QT_TR_NOOP("Normal"), "normal.png"},
        {"checkBoxMotion", QT_TR_NOOP("Smart alert"), "motion.png"},
        {"checkBoxAlarm", QT_TR_NOOP("Alarm"), "alarm.png"},
    };
    for (const auto &entry : legend) {
        auto *box = new QCheckBox(tr(entry.text), this);
        box->setObjectName(QLatin1String(entry.name));
        box->setStyleSheet(legendStyle(QLatin1String(entry.picture)));
        top->addWidget(box);
    }
    auto *motionAlarm = new QCheckBox(tr("MotionAlarm"), this);
    motionAlarm->setObjectName(QStringLiteral("checkBoxMotionAlarm"));
    motionAlarm->hide();
    top->addWidget(motionAlarm);
    grid->addLayout(top, 0, 0);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0);
    grid->addWidget(createWeekArea(), 2, 0);

    auto *bottom = new QHBoxLayout;
    auto *copyLabel = new QLabel(tr("Copy"), this);
    copyLabel->setObjectName(QStringLiteral("labelCopyChannel"));
    // The form's own list stays hidden: the check list stands in its place.
    auto *formList = new QComboBox(this);
    formList->setObjectName(QStringLiteral("comboBoxCopyChannel"));
    formList->setMinimumSize(150, 25);
    formList->hide();
    m_copyList = new CCheckCombox(this);
    m_copyList->setFixedSize(200, 30);
    m_default = formButton(this, tr("Default"));
    m_save = formButton(this, tr("Save"));
    bottom->addWidget(copyLabel);
    bottom->addWidget(formList);
    bottom->addWidget(m_copyList);
    bottom->addItem(new QSpacerItem(288, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottom->addWidget(m_default);
    bottom->addWidget(m_save);
    grid->addLayout(bottom, 3, 0);
}

QWidget *CChronotabTimeSetWidget::createWeekArea()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("widgetPeriod"));
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *grid = new QGridLayout(area);
    // The scale and the Sunday row sit together without a gap between them.
    auto *first = new QGridLayout;
    first->setVerticalSpacing(0);
    auto *weekLabel = new QLabel(tr("Week Plan"), area);
    weekLabel->setFixedSize(80, 20);
    auto *scale = new CChronotabPeriodTextWidget(area);
    scale->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scale->setFixedHeight(20);
    first->addWidget(weekLabel, 0, 0);
    first->addWidget(scale, 0, 1);
    grid->addLayout(first, 0, 0, 1, 3);
    const QString names[] = {tr("Sunday"), tr("Monday"), tr("Tuesday"), tr("Wednesday"),
                             tr("Thursday"), tr("Friday"), tr("Saturday")};
    const QString buttonStyle =
        QStringLiteral("QToolButton{border:0px;border-image:url(%1/icons/periodset_normal.png)}"
                       "QToolButton:hover{border:0px;border-image:url(%1/icons/periodset_over.png)}"
                       "QToolButton:checked{border:0px;border-image:url(%1/icons/periodset_over.png);color:rgb(250,250,250)}")
            .arg(getSkinFolder());
    for (int day = 0; day < kDays; ++day) {
        auto *name = new QLabel(names[day], area);
        name->setFixedSize(80, 25);
        auto *bar = new CChronotabTimWeekDayWidget(day, area);
        bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bar->setFixedHeight(42);
        auto *button = new QToolButton(area);
        button->setFixedSize(20, 20);
        button->setStyleSheet(buttonStyle);
        connect(button, &QToolButton::clicked, this, [this, day] { onPeriodSetSignalMapper(day); });
        m_dayBars << bar;
        m_periodButtons << button;
        if (day == 0) {
            first->addWidget(name, 1, 0);
            first->addWidget(bar, 1, 1);
            first->addWidget(button, 1, 2);
        } else {
            grid->addWidget(name, day, 0);
            grid->addWidget(bar, day, 1);
            grid->addWidget(button, day, 2);
        }
    }
    return area;
}

void CChronotabTimeSetWidget::connectSignals()
{
    connect(m_channelCombo, &QComboBox::currentIndexChanged, this, &CChronotabTimeSetWidget::onRecordChannelChanged);
    connect(m_default, &QToolButton::clicked, this, &CChronotabTimeSetWidget::onBtnDefault);
    connect(m_save, &QToolButton::clicked, this, &CChronotabTimeSetWidget::onBtnSave);
    // The worker's emissions arrive queued, in the order they were made.
    connect(this, &CChronotabTimeSetWidget::SaveSucess, this, &CChronotabTimeSetWidget::onSaveSucess);
    connect(this, &CChronotabTimeSetWidget::saveFailed, this, &CChronotabTimeSetWidget::onSaveFailed);
    connect(this, &CChronotabTimeSetWidget::enableAllWindows, this, &CChronotabTimeSetWidget::onEnableAllWindow);
}

void CChronotabTimeSetWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_jobRunning) {
        m_pendingReload = true;
        return;
    }
    reloadChannels();
}

void CChronotabTimeSetWidget::reloadChannels()
{
    Tavrin_ChronotabDeviceInfo channels[TAVRIN_CHRONOTAB_SLOTS];
    const int count = CGlobalLogic::Instance()->getAllChronotabDevices(channels, TAVRIN_CHRONOTAB_SLOTS);
    fillChannels(channels, std::clamp(count, 0, TAVRIN_CHRONOTAB_SLOTS));
}

// Selections made while the list is rebuilt reset the page; the final
// selection loads the first channel without a question.
void CChronotabTimeSetWidget::fillChannels(const Tavrin_ChronotabDeviceInfo *channels, int count)
{
    m_channelsLoaded = false;
    m_channelCombo->clear();
    m_channelCombo->setCurrentIndex(-1);
    m_channels.clear();
    for (int i = 0; i < count; ++i) {
        m_channels << channels[i];
        m_channelCombo->addItem(channelText(channels[i]),
                                QStringLiteral("%1:%2").arg(channels[i].DeviceID).arg(channels[i].RecordChannel));
    }
    m_channelsLoaded = true;
    m_currentIndex = -1;
    m_channelCombo->setCurrentIndex(-1);
    m_channelCombo->setCurrentIndex(0);
    updateButtons();
}

void CChronotabTimeSetWidget::resetPlan()
{
    m_currentIndex = -1;
    m_copyList->clear();
    m_workingPlan = Tavrin_ChronotabTimeInfo();
    showPlan();
    updateButtons();
}

void CChronotabTimeSetWidget::onRecordChannelChanged(int index)
{
    if (index < 0 || !m_channelsLoaded) {
        resetPlan();
        return;
    }
    if (index == m_currentIndex)
        return;
    if (m_currentIndex != -1 && isPlanChanged()) {
        const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                                 tr("Time config has changed!") + tr("Whether to save?"), tr("Yes"),
                                                 tr("No"));
        if (answer == 0) {
            // The new channel loads when the save of the previous one has ended.
            m_pendingIndex = index;
            onBtnSave();
            return;
        }
    }
    loadChannel(index);
}

void CChronotabTimeSetWidget::loadChannel(int index)
{
    const QStringList ids = m_channelCombo->itemData(index).toString().split(QLatin1Char(':'));
    const int device = ids.value(0).toInt();
    const int channel = ids.value(1).toInt();
    if (CGlobalLogic::Instance()->getChronotabTimeByIDandChannel(&m_savedPlan, device, channel) == 0) {
        m_savedPlan = Tavrin_ChronotabTimeInfo();
        m_savedPlan.DeviceID = device;
        m_savedPlan.Channel = channel;
    }
    m_workingPlan = m_savedPlan;
    m_currentIndex = index;
    showPlan();
    fillCopyList();
    updateButtons();
}

// The current channel leaves the list by its ids: two channels may share a text.
void CChronotabTimeSetWidget::fillCopyList()
{
    m_copyList->clear();
    if (!m_channels.isEmpty())
        m_copyList->addCheckItem(tr("All"), false, CCheckCombox::kAllId, int(CCheckCombox::kAllId));
    for (const Tavrin_ChronotabDeviceInfo &channel : m_channels) {
        if (channel.DeviceID == m_workingPlan.DeviceID && channel.RecordChannel == m_workingPlan.Channel)
            continue;
        m_copyList->addCheckItem(channelText(channel), false, channel.DeviceID, channel.RecordChannel);
    }
}

void CChronotabTimeSetWidget::showPlan()
{
    for (CChronotabTimWeekDayWidget *bar : std::as_const(m_dayBars))
        bar->setPlan(&m_workingPlan);
}

// With no channel loaded there is nothing to store.
void CChronotabTimeSetWidget::updateButtons()
{
    const bool loaded = m_currentIndex >= 0;
    m_save->setEnabled(loaded);
    m_default->setEnabled(loaded);
}

void CChronotabTimeSetWidget::onPeriodSetSignalMapper(int day)
{
    if (m_jobRunning)
        return;
    CChronotabPeriodWidget dialog(&m_workingPlan, day, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.getPlan(&m_workingPlan);
    showPlan();
}

void CChronotabTimeSetWidget::onBtnSave()
{
    startJob(JobSave);
}

void CChronotabTimeSetWidget::onBtnDefault()
{
    startJob(JobDefault);
}

QList<QPair<int, int>> CChronotabTimeSetWidget::tickedCopyTargets() const
{
    QList<QPair<int, int>> targets;
    const QString all = QString::number(CCheckCombox::kAllId);
    for (int i = 0; i < m_copyList->count(); ++i) {
        const QStringList fields = m_copyList->itemData(i).toString().split(QLatin1Char(':'));
        if (fields.value(0) == all && fields.value(1) == all)
            continue;
        if (fields.value(2).toInt() != 0)
            targets << qMakePair(fields.value(0).toInt(), fields.value(1).toInt());
    }
    return targets;
}

void CChronotabTimeSetWidget::startJob(JobKind kind)
{
    if (m_jobRunning || m_currentIndex < 0)
        return;
    m_jobKind = kind;
    m_jobTargets = tickedCopyTargets();
    m_jobRunning = true;
    m_worker->wait();
    m_worker->start(QThread::InheritPriority);
    emit enableAllWindows(false);
    FancyMessageBox::showMessage(tr("Please Wait"));
}

void CChronotabTimeSetWidget::runJob(intptr_t page)
{
    auto *self = reinterpret_cast<CChronotabTimeSetWidget *>(page);
    const bool stored = self->m_jobKind == JobDefault ? self->defaultJob() : self->saveJob();
    if (stored)
        emit self->SaveSucess();
    else
        emit self->saveFailed();
    emit self->enableAllWindows(true);
}

bool CChronotabTimeSetWidget::storeToTargets(bool allWritten)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    for (const QPair<int, int> &target : std::as_const(m_jobTargets)) {
        Tavrin_ChronotabTimeInfo copy = m_workingPlan;
        copy.DeviceID = target.first;
        copy.Channel = target.second;
        allWritten = gateway->addChronotabTime(&copy) != 0 && allWritten;
    }
    return allWritten;
}

// Success only when the channel and every copy target were stored; the saved
// plan follows only then, so a failed save is asked about again.
bool CChronotabTimeSetWidget::saveJob()
{
    const bool stored = storeToTargets(CGlobalLogic::Instance()->addChronotabTime(&m_workingPlan) != 0);
    if (stored)
        m_savedPlan = m_workingPlan;
    return stored;
}

bool CChronotabTimeSetWidget::defaultJob()
{
    for (Tavrin_ChronotabDay &day : m_workingPlan.Days) {
        for (int p = 0; p < kPeriods; ++p) {
            day.Periods[p].StartTime = 0;
            day.Periods[p].EndTime = kDayEnd;
            day.Periods[p].RecordType = p == 0 ? CHRONOTAB_RECORD_NORMAL : 0;
        }
    }
    if (CGlobalLogic::Instance()->addChronotabTime(&m_workingPlan) == 0)
        return false;
    const bool stored = storeToTargets(true);
    m_savedPlan = m_workingPlan;
    return stored;
}

void CChronotabTimeSetWidget::onSaveSucess()
{
    // The worker emitted this as its job ended; its end orders what the job
    // wrote (the plans) before the reads here.
    m_worker->wait();
    if (m_jobKind == JobDefault) {
        FancyMessageBox::showMessage(tr("Default Success"));
        showPlan();
    } else {
        FancyMessageBox::showMessage(tr("Save Success"));
    }
}

void CChronotabTimeSetWidget::onSaveFailed()
{
    m_worker->wait();
    if (m_jobKind == JobDefault)
        showPlan();
    FancyMessageBox::showMessage(tr("Save Fail"));
}

// The job's end also runs what waited for it: a channel chosen while its
// save ran, or a rebuild of the lists.
void CChronotabTimeSetWidget::onEnableAllWindow(bool enabled)
{
    setEnabled(enabled);
    if (!enabled)
        return;
    m_worker->wait();
    m_jobRunning = false;
    const int pending = m_pendingIndex;
    m_pendingIndex = -1;
    if (m_pendingReload) {
        m_pendingReload = false;
        reloadChannels();
    } else if (pending >= 0) {
        loadChannel(pending);
    }
}

bool CChronotabTimeSetWidget::isPlanChanged() const
{
    if (m_savedPlan.DeviceID != m_workingPlan.DeviceID || m_savedPlan.Channel != m_workingPlan.Channel)
        return true;
    for (int d = 0; d < kDays; ++d) {
        if (!samePeriods(m_savedPlan.Days[d], m_workingPlan.Days[d]))
            return true;
    }
    return false;
}
