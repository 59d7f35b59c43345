#include "CChronotabPeriodWidget.h"

#include "CEmptyAreaDragger.h"
#include "CMessageBox.h"
#include "RoundedMask.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSpacerItem>
#include <QTimeEdit>
#include <QToolButton>

namespace {
constexpr int kTitleHeight = 35;
constexpr int kCornerRadius = 15;

QTime timeOfPeriodSecond(int seconds)
{
    return QTime(seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

int periodSecondOfTime(const QTime &time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

QTimeEdit *timeEditor(QWidget *parent, const QString &name)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(name);
    // Seconds are shown: OK reads the time to the second.
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edit->setTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
    return edit;
}

QToolButton *dialogButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setAccessibleName(name);
    button->setText(text);
    button->setFixedSize(75, 25);
    return button;
}
} // namespace

CChronotabPeriodWidget::CChronotabPeriodWidget(const Tavrin_ChronotabTimeInfo *plan, int day, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_day(day), m_plan(*plan)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CChronotabPeriodWidget"));
    resize(571, 473);
    setWindowTitle(tr("Record Plan Time"));
    auto *outer = new QGridLayout(this);
    outer->setSpacing(10);
    // The content starts below the title band.
    outer->setContentsMargins(55, 40, 40, 20);
    outer->addLayout(createPeriodGrid(), 0, 0);
    outer->addWidget(createWeekDayBox(), 1, 0);
    outer->addLayout(createButtonRow(), 2, 0);
    if (m_day >= 0 && m_day < kDays) {
        m_dayBoxes[m_day]->setChecked(true);
        m_dayBoxes[m_day]->setEnabled(false);
    }
    connect(m_ok, &QToolButton::clicked, this, &CChronotabPeriodWidget::onBtnOK);
    connect(m_cancel, &QToolButton::clicked, this, &CChronotabPeriodWidget::onBtnCancel);
    connect(m_allWeek, &QCheckBox::stateChanged, this, &CChronotabPeriodWidget::onSelectAllWeek);
    new CEmptyAreaDragger(this);
}

QLayout *CChronotabPeriodWidget::centredBox(QCheckBox *box, const QString &name)
{
    box->setObjectName(name);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addItem(new QSpacerItem(20, 40, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(box);
    row->addItem(new QSpacerItem(20, 40, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

QGridLayout *CChronotabPeriodWidget::createPeriodGrid()
{
    auto *grid = new QGridLayout;
    grid->setSpacing(20);
    const QString headers[] = {tr("Normal"), tr("Smart alert"), tr("Alarm")};
    for (int column = 0; column < 3; ++column)
        grid->addWidget(new QLabel(headers[column], this), 0, 4 + column, Qt::AlignCenter);
    for (int p = 0; p < kPeriods; ++p) {
        const QString n = QString::number(p + 1);
        auto *label = new QLabel(tr("Period%1").arg(p + 1), this);
        label->setObjectName(QStringLiteral("labelPeriod_") + n);
        m_startTimes << timeEditor(this, QStringLiteral("timeEditStartTime_") + n);
        m_endTimes << timeEditor(this, QStringLiteral("timeEditEndTime_") + n);
        m_normalBoxes << new QCheckBox(this);
        m_motionBoxes << new QCheckBox(this);
        m_alarmBoxes << new QCheckBox(this);
        grid->addWidget(label, p + 1, 0);
        grid->addWidget(m_startTimes.last(), p + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("--"), this), p + 1, 2);
        grid->addWidget(m_endTimes.last(), p + 1, 3);
        grid->addLayout(centredBox(m_normalBoxes.last(), QStringLiteral("checkBoxNormal_") + n), p + 1, 4);
        grid->addLayout(centredBox(m_motionBoxes.last(), QStringLiteral("checkBoxMontion_") + n), p + 1, 5);
        grid->addLayout(centredBox(m_alarmBoxes.last(), QStringLiteral("checkBoxAlarm_") + n), p + 1, 6);
    }
    return grid;
}

QWidget *CChronotabPeriodWidget::createWeekDayBox()
{
    auto *group = new QGroupBox(tr("Week Day"), this);
    group->setMinimumSize(450, 100);
    auto *grid = new QGridLayout(group);
    grid->setSpacing(10);
    grid->setContentsMargins(20, 20, 20, 10);
    const QString names[] = {tr("Sunday"), tr("Monday"), tr("Tuesday"), tr("Wednesday"),
                             tr("Thursday"), tr("Friday"), tr("Saturday")};
    const char *objectNames[] = {"checkBoxSunday", "checkBoxMonday", "checkBoxTuesday", "checkBoxWednesday",
                                 "checkBoxThursday", "checkBoxFriday", "checkBoxSaturday"};
    for (int d = 0; d < kDays; ++d) {
        auto *box = new QCheckBox(names[d], group);
        box->setObjectName(QLatin1String(objectNames[d]));
        m_dayBoxes << box;
        grid->addWidget(box, d / 4, d % 4);
    }
    m_allWeek = new QCheckBox(tr("All Week"), group);
    m_allWeek->setObjectName(QStringLiteral("checkBoxAllWeek"));
    grid->addWidget(m_allWeek, 1, 3);
    return group;
}

QLayout *CChronotabPeriodWidget::createButtonRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_ok = dialogButton(this, QStringLiteral("toolButtonOK"), tr("OK"));
    m_cancel = dialogButton(this, QStringLiteral("toolButtonCancel"), tr("Cancel"));
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    row->addStretch();
    return row;
}

int CChronotabPeriodWidget::getPlan(Tavrin_ChronotabTimeInfo *out) const
{
    *out = m_plan;
    return 1;
}

void CChronotabPeriodWidget::showEvent(QShowEvent *event)
{
    loadPeriods();
    QDialog::showEvent(event);
}

void CChronotabPeriodWidget::loadPeriods()
{
    if (m_day < 0 || m_day >= kDays)
        return;
    const Tavrin_ChronotabDay &day = m_plan.Days[m_day];
    for (int p = 0; p < kPeriods; ++p) {
        const Tavrin_ChronotabPeriod &period = day.Periods[p];
        m_startTimes[p]->setTime(timeOfPeriodSecond(period.StartTime));
        m_endTimes[p]->setTime(timeOfPeriodSecond(period.EndTime));
        m_normalBoxes[p]->setChecked(period.RecordType & CHRONOTAB_RECORD_NORMAL);
        m_motionBoxes[p]->setChecked(period.RecordType & CHRONOTAB_RECORD_MOTION);
        m_alarmBoxes[p]->setChecked(period.RecordType & CHRONOTAB_RECORD_ALARM);
    }
}

void CChronotabPeriodWidget::collectPeriods()
{
    if (m_day < 0 || m_day >= kDays)
        return;
    Tavrin_ChronotabDay &day = m_plan.Days[m_day];
    for (int p = 0; p < kPeriods; ++p) {
        Tavrin_ChronotabPeriod &period = day.Periods[p];
        period.StartTime = periodSecondOfTime(m_startTimes[p]->time());
        period.EndTime = periodSecondOfTime(m_endTimes[p]->time());
        period.RecordType = (m_alarmBoxes[p]->isChecked() ? CHRONOTAB_RECORD_ALARM : 0)
                            | (m_motionBoxes[p]->isChecked() ? CHRONOTAB_RECORD_MOTION : 0)
                            | (m_normalBoxes[p]->isChecked() ? CHRONOTAB_RECORD_NORMAL : 0);
    }
    for (int d = 0; d < kDays; ++d) {
        if (d != m_day && m_dayBoxes[d]->isChecked())
            m_plan.Days[d] = day;
    }
}

// A period records from its start up to, not including, its end: a ticked
// period that does not run forward (00:00:00 - 00:00:00 among them) would
// record nothing while the plan reads as saved. It is refused with the words
// the local recording page uses for the same span, and the dialog stays.
int CChronotabPeriodWidget::firstEmptyTickedPeriod() const
{
    for (int p = 0; p < kPeriods; ++p) {
        const bool ticked = m_normalBoxes[p]->isChecked() || m_motionBoxes[p]->isChecked()
                            || m_alarmBoxes[p]->isChecked();
        if (ticked && periodSecondOfTime(m_startTimes[p]->time()) >= periodSecondOfTime(m_endTimes[p]->time()))
            return p;
    }
    return -1;
}

void CChronotabPeriodWidget::onBtnOK()
{
    const int empty = firstEmptyTickedPeriod();
    if (empty >= 0) {
        CMessageBox::information(this, tr("Prompt"),
                                 tr("the start time is larger than or equal to the end time,please select the right time!"),
                                 tr("OK"));
        m_startTimes[empty]->setFocus();
        return;
    }
    collectPeriods();
    accept();
}

void CChronotabPeriodWidget::onBtnCancel()
{
    reject();
}

void CChronotabPeriodWidget::onSelectAllWeek(int state)
{
    for (int d = 0; d < kDays; ++d) {
        if (d != m_day)
            m_dayBoxes[d]->setChecked(state > 0);
    }
}

// Its own fixed grey band, not the skin-coloured band of the framed dialogs.
void CChronotabPeriodWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, 65);
    band.setColorAt(0, QColor(233, 233, 233));
    band.setColorAt(1, QColor(158, 158, 158));
    const QRect title(1, 1, width() - 2, kTitleHeight);
    painter.fillRect(title, band);
    painter.setOpacity(0.6);
    painter.fillRect(QRect(1, kTitleHeight, width() - 2, 3), QColor(160, 160, 164));
    painter.setOpacity(1);
    QFont font;
    font.setPointSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(title, Qt::AlignCenter, windowTitle());
    painter.end();
    QDialog::paintEvent(event);
}

void CChronotabPeriodWidget::resizeEvent(QResizeEvent *event)
{
    setMask(makeRoundedMask(size(), kCornerRadius));
    QDialog::resizeEvent(event);
}
