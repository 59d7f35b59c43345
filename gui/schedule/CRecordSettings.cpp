#include "CRecordSettings.h"

#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CLoadingWidget.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CMyThread.h"
#include "CSettingsWriteCheck.h"
#include "CVolumeSource.h"
#include "FancyMessageBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kDiskColumns = 9;
constexpr int kDefaultLeaveSpace = 5000;
constexpr int kDefaultPackageTime = 60;
constexpr int kMBPerGB = 1024;
constexpr int kLastSecondOfDay = 86399;
const char *const kDayKeys[] = {"RePlanMonday", "RePlanTuesday", "RePlanWednesday", "RePlanThursday",
                                "RePlanFriday", "RePlanSaturday", "RePlanSunday"};

// The day flags of a plan, Monday first.
uint8_t *dayFlag(Tavrin_WindowPlanInfo &plan, int day)
{
    uint8_t *flags[] = {&plan.bMon, &plan.bTue, &plan.bWedn, &plan.bThur, &plan.bFri, &plan.bSat, &plan.bSun};
    return flags[day];
}

QTime timeOfSecond(int seconds)
{
    return QTime(seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

int secondOfTime(const QTime &time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

QTimeEdit *spanEditor(QWidget *parent, const QString &name)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

uint rangeValue(const CIniFile &ini, const QString &key, uint fallback)
{
    bool ok = false;
    const uint value = ini.value(key).toUInt(&ok);
    return ok ? value : fallback;
}
} // namespace

CRecordSettings::CRecordSettings(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CRecordSettingsWidget"));
    resize(909, 595);
    m_worker = new CMyThread;
    m_worker->setCallback(&CRecordSettings::runStore, reinterpret_cast<intptr_t>(this));
    createForm();
    readRanges();
    buildDiskList();
    connect(m_windows, &QComboBox::currentIndexChanged, this, &CRecordSettings::onCurrentWindow);
    connect(m_apply, &QToolButton::clicked, this, &CRecordSettings::onApply);
    connect(m_default, &QToolButton::clicked, this, &CRecordSettings::onDefault);
    connect(m_everyDay, &QCheckBox::stateChanged, this, &CRecordSettings::onCheckEveryDay);
    connect(this, &CRecordSettings::SaveSucess, this, &CRecordSettings::onSaveSucess);
    connect(this, &CRecordSettings::saveFailed, this, &CRecordSettings::onSaveFailed);
    connect(this, &CRecordSettings::enableAllWindows, this, &CRecordSettings::onEnableAllWindow);
}

// A store still running finishes first: it uses the page's plan table.
CRecordSettings::~CRecordSettings()
{
    m_worker->wait();
    delete m_worker;
}

void CRecordSettings::createForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The busy overlay covers the form while it is disabled during a store.
    m_body = new CLoadingWidget(this);
    outer->addWidget(m_body);
    emit m_body->hideLoading();
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    column->addWidget(createStorageGroup());
    column->addWidget(createRecordGroup());
    column->addWidget(createHiddenPlanGroup());
    column->addStretch();
    auto *buttons = new QHBoxLayout;
    m_apply = new QToolButton(m_body);
    m_apply->setObjectName(QStringLiteral("CommonToolButton"));
    m_apply->setText(tr("Apply"));
    m_apply->setMinimumSize(70, 35);
    m_default = new QToolButton(m_body);
    m_default->setObjectName(QStringLiteral("CommonToolButton"));
    m_default->setText(tr("Restore Default"));
    m_default->setMinimumSize(60, 35);
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_default);
    column->addLayout(buttons);
}

QWidget *CRecordSettings::createStorageGroup()
{
    auto *group = new QGroupBox(tr("Storage Setting"), m_body);
    group->setObjectName(QStringLiteral("ButtonPanelGroup"));
    auto *grid = new QGridLayout(group);
    auto *diskBox = new QGroupBox(group);
    // Untitled: no room kept for a title either.
    diskBox->setStyleSheet(QStringLiteral("QGroupBox{border:0px;margin-top:0px;padding-top:0px;}"));
    m_diskGrid = new QGridLayout(diskBox);
    grid->addWidget(diskBox, 0, 0, 1, 4);

    m_leaveSpace = new QSpinBox(group);
    m_leaveSpace->setObjectName(QStringLiteral("m_sbLeaveSpace"));
    m_leaveSpace->setMaximumWidth(60);
    m_leaveSpaceRange = new QLabel(group);
    m_leaveSpaceRange->setObjectName(QStringLiteral("labelReseveSpace"));
    grid->addWidget(new QLabel(tr("Disk Reserve Space:"), group), 1, 0);
    grid->addWidget(m_leaveSpace, 1, 1);
    grid->addWidget(m_leaveSpaceRange, 1, 2);

    m_packageTime = new QSpinBox(group);
    m_packageTime->setObjectName(QStringLiteral("m_sbPackageTime"));
    m_packageTimeRange = new QLabel(group);
    m_packageTimeRange->setObjectName(QStringLiteral("labelPacketTime"));
    grid->addWidget(new QLabel(tr("File Packet Time:"), group), 2, 0);
    grid->addWidget(m_packageTime, 2, 1);
    grid->addWidget(m_packageTimeRange, 2, 2);

    m_stop = new QRadioButton(tr("Stop recording"), group);
    m_stop->setObjectName(QStringLiteral("m_rbStopRec"));
    m_overwrite = new QRadioButton(tr("Overwrite"), group);
    m_overwrite->setObjectName(QStringLiteral("m_rbRecover"));
    grid->addWidget(new QLabel(tr("When the storage space is full"), group), 3, 0);
    grid->addWidget(m_stop, 3, 1);
    grid->addWidget(m_overwrite, 3, 2);
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget *CRecordSettings::createRecordGroup()
{
    auto *group = new QGroupBox(tr("Record Setting"), m_body);
    group->setObjectName(QStringLiteral("ButtonPanelGroup"));
    auto *grid = new QGridLayout(group);
    m_windows = new QComboBox(group);
    m_windows->setObjectName(QStringLiteral("comboBoxWindow"));
    m_windows->view()->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_windows->view()->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    grid->addWidget(new QLabel(tr("Windows"), group), 0, 0);
    grid->addWidget(m_windows, 0, 1);
    m_enable = new QCheckBox(tr("Enable Record"), group);
    m_enable->setObjectName(QStringLiteral("m_ckbEnable"));
    grid->addWidget(m_enable, 1, 0, 1, 2);
    m_start = spanEditor(group, QStringLiteral("m_teStart"));
    m_end = spanEditor(group, QStringLiteral("m_teEnd"));
    auto *span = new QHBoxLayout;
    span->addWidget(m_start);
    span->addWidget(new QLabel(tr("To"), group));
    span->addWidget(m_end);
    span->addStretch();
    grid->addWidget(new QLabel(tr("Time Span:"), group), 2, 0);
    grid->addLayout(span, 2, 1);
    grid->setColumnStretch(2, 1);
    return group;
}

// Hidden for good: the day boxes carry the shown plan's day flags from
// loading to applying; the path row and the copy buttons take no part.
QWidget *CRecordSettings::createHiddenPlanGroup()
{
    m_planGroup = new QWidget(m_body);
    auto *layout = new QVBoxLayout(m_planGroup);
    auto *plan = new QGroupBox(tr("Record Planing"), m_planGroup);
    auto *planLayout = new QVBoxLayout(plan);
    m_everyDay = new QCheckBox(tr("RePlanEveryday"), plan);
    m_everyDay->setObjectName(QStringLiteral("m_ckbEveryDay"));
    m_dayFrame = new QWidget(plan);
    auto *days = new QHBoxLayout(m_dayFrame);
    for (const char *key : kDayKeys) {
        auto *box = new QCheckBox(tr(key), m_dayFrame);
        m_days << box;
        days->addWidget(box);
    }
    planLayout->addWidget(m_everyDay);
    planLayout->addWidget(m_dayFrame);
    layout->addWidget(plan);
    auto *path = new QHBoxLayout;
    path->addWidget(new QLabel(tr("Record Path"), m_planGroup));
    path->addWidget(new QLineEdit(m_planGroup));
    for (const QString &text : {tr("Browse"), tr("Goto")}) {
        auto *button = new QToolButton(m_planGroup);
        button->setText(text);
        path->addWidget(button);
    }
    layout->addLayout(path);
    for (const QString &text : {tr("Copy Plan"), tr("Paste Plan"), tr("Copy To Others")}) {
        auto *button = new QToolButton(m_planGroup);
        button->setText(text);
        layout->addWidget(button);
    }
    m_planGroup->hide();
    return m_planGroup;
}

// The bounds live in the logged-in user's config.ini; nothing writes them.
void CRecordSettings::readRanges()
{
    const CIniFile ini(CMainIni::userFilePath());
    const uint minSpace = rangeValue(ini, QStringLiteral("Record/MinLeaveSpace"), 5000);
    const uint maxSpace = rangeValue(ini, QStringLiteral("Record/MaxLeaveSpace"), 5000000);
    const uint minTime = rangeValue(ini, QStringLiteral("Record/MinPackageTime"), 5);
    const uint maxTime = rangeValue(ini, QStringLiteral("Record/MaxPackageTime"), 120);
    m_leaveSpace->setRange(int(minSpace), int(maxSpace));
    m_packageTime->setRange(int(minTime), int(maxTime));
    m_leaveSpaceRange->setText(QStringLiteral("%1-%2(MB)").arg(minSpace).arg(maxSpace));
    m_packageTimeRange->setText(QStringLiteral("%1-%2(%3)").arg(minTime).arg(maxTime).arg(tr("minute")));
}

// Built once; the volume source lists only folders this user can write.
void CRecordSettings::buildDiskList()
{
    int cell = 0;
    for (const DiskSpaceInfo &volume : CVolumeSource::instance().volumes()) {
        if (m_disks.contains(volume.path))
            continue;
        auto *box = new QCheckBox(volume.path, m_body);
        m_diskGrid->addWidget(box, cell / kDiskColumns, cell % kDiskColumns);
        m_disks.insert(volume.path, box);
        ++cell;
    }
}

void CRecordSettings::showEvent(QShowEvent *event)
{
    CDropWidget::showEvent(event);
    if (m_storing)
        return;
    loadStorageSettings();
    fillWindowList();
}

void CRecordSettings::loadStorageSettings()
{
    RecordSettingsInfo settings;
    CGlobalLogic::Instance()->getRecordSettings(&settings);
    m_leaveSpace->setValue(settings.LeaveSpace);
    m_packageTime->setValue(settings.PackageTime);
    (settings.IsCover ? m_overwrite : m_stop)->setChecked(true);
    QStringList disks;
    for (const std::string &disk : settings.Disks)
        disks << QString::fromStdString(disk);
    for (auto it = m_disks.cbegin(); it != m_disks.cend(); ++it)
        it.value()->setChecked(disks.contains(it.key()));
}

// Ends with "All" selected and its plan in the form.
void CRecordSettings::fillWindowList()
{
    m_windows->clear();
    m_windows->addItem(tr("All"), kAllKey);
    for (int window = 0; window < kWindows; ++window)
        m_windows->addItem(QString::number(window + 1), window);
    m_windows->setCurrentIndex(0);
}

Tavrin_WindowPlanInfo &CRecordSettings::entry(int key)
{
    auto found = m_plans.find(key);
    if (found == m_plans.end()) {
        Tavrin_WindowPlanInfo plan = CGlobalLogic::initChronotabEntry();
        plan.Wnd = key;
        found = m_plans.emplace(key, plan).first;
    }
    return found->second;
}

void CRecordSettings::onCurrentWindow(int index)
{
    if (index < 0)
        return;
    m_currentKey = m_windows->itemData(index).toInt();
    Tavrin_WindowPlanInfo &plan = entry(m_currentKey);
    // "All" shows window 0's plan, number included, when the library holds one.
    Tavrin_Client_GetChronotab(m_currentKey == kAllKey ? 0 : m_currentKey, &plan);
    showEntry(plan);
}

void CRecordSettings::showEntry(const Tavrin_WindowPlanInfo &plan)
{
    m_enable->setChecked(plan.Enable != 0);
    // Begin and End both 0 is the whole day (what Restore Default stores):
    // shown as 00:00:00 - 23:59:59 it is also a span that Apply takes.
    const bool wholeDay = plan.Begin == 0 && plan.End == 0;
    m_start->setTime(timeOfSecond(plan.Begin));
    m_end->setTime(timeOfSecond(wholeDay ? kLastSecondOfDay : plan.End));
    m_everyDay->setChecked(plan.bDaysWeek != 0);
    if (!plan.bDaysWeek) {
        Tavrin_WindowPlanInfo copy = plan;
        for (int day = 0; day < 7; ++day)
            m_days[day]->setChecked(*dayFlag(copy, day) != 0);
    }
}

void CRecordSettings::onCheckEveryDay(int state)
{
    if (state == Qt::Checked) {
        for (QCheckBox *day : std::as_const(m_days))
            day->setChecked(true);
        m_dayFrame->setEnabled(false);
    } else {
        m_dayFrame->setEnabled(true);
    }
}

// Every checked disk must keep at least a whole GB beyond the reserve, by
// the free space the recorder itself will find; a disk whose space cannot
// be read (gone since the page was built) fails.
bool CRecordSettings::checkDisks(int leaveSpace, QStringList *disks) const
{
    const QList<DiskSpaceInfo> volumes = CVolumeSource::instance().volumes();
    for (auto it = m_disks.cbegin(); it != m_disks.cend(); ++it) {
        if (!it.value()->isChecked())
            continue;
        qint64 freeGB = -1;
        for (const DiskSpaceInfo &volume : volumes) {
            if (volume.path == it.key())
                freeGB = volume.free;
        }
        if (freeGB - leaveSpace / kMBPerGB < 1) {
            FancyMessageBox::showMessage(
                tr("disk %1 was not enough free space, the free space must be more than 5GB").arg(it.key()));
            return false;
        }
        *disks << it.key();
    }
    return true;
}

void CRecordSettings::onApply()
{
    const int begin = secondOfTime(m_start->time());
    const int end = secondOfTime(m_end->time());
    if (begin >= end) {
        CMessageBox::information(this, tr("Prompt"),
                                 tr("the start time is larger than or equal to the end time,please select the right time!"),
                                 tr("OK"));
        return;
    }
    QStringList disks;
    if (!checkDisks(m_leaveSpace->value(), &disks))
        return;
    m_values = FormValues();
    m_values.key = m_currentKey;
    m_values.begin = begin;
    m_values.end = end;
    m_values.enable = m_enable->checkState() != Qt::Unchecked;
    m_values.everyDay = m_everyDay->isChecked();
    for (int day = 0; day < 7; ++day)
        m_values.days[day] = m_days[day]->isChecked();
    m_values.settings.IsCover = m_overwrite->isChecked();
    m_values.settings.LeaveSpace = m_leaveSpace->value();
    m_values.settings.PackageTime = m_packageTime->value();
    for (const QString &disk : std::as_const(disks))
        m_values.settings.Disks.push_back(disk.toStdString());
    startStore(Mode::Apply);
}

void CRecordSettings::onDefault()
{
    if (CMessageBox::question(this, tr("Prompt"), tr("Do you want to delete the record plan?"), tr("Yes"), tr("No"))
        != 0)
        return;
    startStore(Mode::RestoreDefaults);
}

void CRecordSettings::startStore(Mode mode)
{
    if (m_storing)
        return;
    m_mode = mode;
    m_storing = true;
    m_worker->wait();
    m_worker->start(QThread::InheritPriority);
    emit enableAllWindows(false);
    FancyMessageBox::showMessage(tr("Please Wait"));
}

void CRecordSettings::runStore(intptr_t page)
{
    auto *self = reinterpret_cast<CRecordSettings *>(page);
    (void)lastStoreFailure(); // one of an earlier store on this thread is not this one's
    const bool stored = self->m_mode == Mode::Apply ? self->applyStore() : self->restoreDefaultsStore();
    emit self->enableAllWindows(true);
    if (stored)
        emit self->SaveSucess();
    else
        emit self->saveFailed(lastStoreFailure());
}

// Why the core library could not store, in the words of the other local
// saves: the file and the reason. The library keeps it for the thread that
// stored, so the worker asks.
QString CRecordSettings::lastStoreFailure()
{
    char file[1024];
    char reason[512];
    if (Tavrin_Client_GetLastStoreFailure(file, sizeof file, reason, sizeof reason) != 1)
        return tr("Save Fail");
    return CSettingsWriteCheck::failureText(QString::fromUtf8(file), QString::fromUtf8(reason));
}

bool CRecordSettings::applyStore()
{
    const FormValues &form = m_values;
    auto applyDays = [&form](Tavrin_WindowPlanInfo &plan) {
        plan.bDaysWeek = form.everyDay ? 1 : 0;
        for (int day = 0; day < 7; ++day)
            *dayFlag(plan, day) = form.days[day] ? 1 : 0;
    };
    Tavrin_WindowPlanInfo &current = entry(form.key);
    current.Begin = form.begin;
    current.End = form.end;
    current.Enable = form.enable ? 1 : 0;
    applyDays(current);
    if (form.key == kAllKey) {
        for (int window = 0; window < kWindows; ++window) {
            Tavrin_WindowPlanInfo &plan = entry(window);
            plan.Begin = form.begin;
            plan.End = form.end;
            plan.Enable = current.Enable;
            applyDays(plan);
        }
    }
    const bool plansStored = sendEditedPlans(form.key);
    return Tavrin_Client_SetRecordSettings(&form.settings) == 1 && plansStored;
}

// Only what the operator edited goes: the shown window's plan, or every
// window's for "All". The live page's record button switches the same
// Enable flag, so sending a plan cached earlier would undo its switch.
bool CRecordSettings::sendEditedPlans(int key)
{
    if (key != kAllKey)
        return Tavrin_Client_SetChronotab(&entry(key)) == 1;
    bool allStored = true;
    for (int window = 0; window < kWindows; ++window)
        allStored = Tavrin_Client_SetChronotab(&entry(window)) == 1 && allStored;
    return allStored;
}

// Every plan loaded or edited since the page was built goes again, as the
// table holds it; the "All" entry only once it carries a window number.
bool CRecordSettings::sendLoadedPlans()
{
    bool allStored = true;
    for (const auto &[key, plan] : m_plans) {
        if (plan.Wnd >= 0)
            allStored = Tavrin_Client_SetChronotab(&plan) == 1 && allStored;
    }
    return allStored;
}

bool CRecordSettings::restoreDefaultsStore()
{
    for (auto &[key, plan] : m_plans) {
        plan.Enable = 0;
        plan.DaysOfWeek = 0;
        plan.Begin = 0;
        plan.End = 0;
    }
    const bool plansStored = sendLoadedPlans();
    RecordSettingsInfo settings;
    settings.LeaveSpace = kDefaultLeaveSpace;
    settings.PackageTime = kDefaultPackageTime;
    settings.IsCover = true;
    return Tavrin_Client_SetRecordSettings(&settings) == 1 && plansStored;
}

void CRecordSettings::onSaveSucess()
{
    FancyMessageBox::showMessage(tr("Success!"));
    if (m_mode != Mode::RestoreDefaults)
        return;
    // The form shows the defaults; the stored plans keep Begin 0 and End 0
    // until the next apply.
    onCurrentWindow(m_windows->currentIndex());
    loadStorageSettings();
    m_enable->setChecked(false);
    m_start->setTime(QTime(0, 0, 0));
    m_end->setTime(QTime(23, 59, 59));
}

void CRecordSettings::onSaveFailed(const QString &text)
{
    FancyMessageBox::showMessage(text);
    if (m_mode == Mode::RestoreDefaults)
        loadStorageSettings();
}

void CRecordSettings::onEnableAllWindow(bool on)
{
    m_body->setEnabled(on);
    if (!on)
        return;
    m_worker->wait();
    m_storing = false;
}
