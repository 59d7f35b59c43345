#include "WeekPlanEditor.h"

#include "RecordField.h"
#include "SetwrightRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <cstring>

namespace {

// Offsets in a TimeSection.
constexpr int kBeginHour = 4, kBeginMinute = 8, kEndHour = 16, kEndMinute = 20;
constexpr int kSectionBytes = 28;
constexpr int kMaskBytes = 4;
constexpr int kEndOfDayHour = 24;
constexpr int kKindWidth = 20;
constexpr int kHeadWidth = 90;
constexpr int kShownRows = 4;
// Columns of the schedule grid.
constexpr int kBeginColumn = 1, kEndColumn = 2, kGeneralColumn = 4, kDetectColumn = 6, kAlarmColumn = 7;

const char *const kDays[] = {
    QT_TRANSLATE_NOOP("WeekPlanEditor", "Sunday"),   QT_TRANSLATE_NOOP("WeekPlanEditor", "Monday"),
    QT_TRANSLATE_NOOP("WeekPlanEditor", "Tuesday"),  QT_TRANSLATE_NOOP("WeekPlanEditor", "Wednesday"),
    QT_TRANSLATE_NOOP("WeekPlanEditor", "Thursday"), QT_TRANSLATE_NOOP("WeekPlanEditor", "Friday"),
    QT_TRANSLATE_NOOP("WeekPlanEditor", "Saturday"), QT_TRANSLATE_NOOP("WeekPlanEditor", "All days"),
};

// A time from the device's numbers; numbers out of range are held at the
// nearest valid time, so a broken record still shows.
QTime shownTime(int hour, int minute)
{
    return QTime(qBound(0, hour, 23), qBound(0, minute, 59));
}

// Today as 0 Sunday ... 6 Saturday.
int today()
{
    return QDate::currentDate().dayOfWeek() % 7;
}

} // namespace

WeekPlanEditor::WeekPlanEditor(QWidget *page, char *record, int size, int schedule, int masks)
    : m_record(record), m_size(size), m_schedule(schedule), m_masks(masks)
{
    createWidgets(page);
}

void WeekPlanEditor::createWidgets(QWidget *page)
{
    const auto label = [page](const char *name, const QString &text) {
        auto *made = new QLabel(text, page);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    labelMode = label("labelMode", tr("Mode"));
    labelMode->setFixedWidth(100);
    const auto radio = [page](const char *name, const QString &text) {
        auto *made = new QRadioButton(text, page);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    radioButtonAuto = radio("radioButtonAuto", tr("Auto"));
    radioButtonManual = radio("radioButtonManual", tr("Manual"));
    radioButtonClosed = radio("radioButtonClosed", tr("Close"));
    labelWeek = label("labelWeek", tr("Week"));
    comboBoxWeek = new QComboBox(page);
    comboBoxWeek->setObjectName(QStringLiteral("comboBoxWeek"));
    comboBoxWeek->setFixedSize(100, 20);
    for (int day = 0; day <= kAllDays; ++day)
        comboBoxWeek->addItem(tr(kDays[day]), day);
    labelGeneral = label("labelGeneral", tr("General"));
    labelDetect = label("labelDetect", tr("Detect"));
    labelAlarm = label("labelAlarm", tr("Alarm"));
    for (QLabel *head : {labelGeneral, labelDetect, labelAlarm}) {
        head->setAlignment(Qt::AlignCenter);
        head->setFixedWidth(kHeadWidth);
    }
    for (int row = 0; row < kRows; ++row) {
        const QString number = QString::number(row + 1);
        labels << label(qPrintable("labelTimeSection" + number), tr("TimeSection%1").arg(number));
        for (auto *list : {&beginTimes, &endTimes}) {
            auto *edit = new QTimeEdit(page);
            edit->setDisplayFormat(QStringLiteral("HH:mm"));
            edit->setObjectName((list == &beginTimes ? "timeEditBeginTime" : "timeEditEndTime") + number);
            *list << edit;
        }
        for (const char *kind : {"checkBoxGeneral", "checkBoxDetect", "checkBoxAlarm"}) {
            auto *box = new QCheckBox(page);
            box->setObjectName(QLatin1String(kind) + number);
            box->setFixedWidth(kKindWidth);
            kinds << box;
        }
    }
}

void WeekPlanEditor::addToGrid(QGridLayout *grid, int modeRow, int row)
{
    grid->addWidget(labelMode, modeRow, 0);
    grid->addWidget(radioButtonAuto, modeRow, 1);
    grid->addWidget(radioButtonManual, modeRow, 2);
    grid->addWidget(radioButtonClosed, modeRow, 4);
    grid->addWidget(labelWeek, row, 0);
    grid->addWidget(comboBoxWeek, row, 1);
    grid->addWidget(labelGeneral, row, kGeneralColumn, Qt::AlignCenter);
    grid->addWidget(labelDetect, row, kDetectColumn, Qt::AlignCenter);
    grid->addWidget(labelAlarm, row, kAlarmColumn, Qt::AlignCenter);
    for (int s = 0; s < kRows; ++s) {
        const int at = row + 1 + s;
        grid->addWidget(labels[s], at, 0);
        grid->addWidget(beginTimes[s], at, kBeginColumn);
        grid->addWidget(endTimes[s], at, kEndColumn);
        grid->addWidget(kinds[3 * s], at, kGeneralColumn, Qt::AlignCenter);
        grid->addWidget(kinds[3 * s + 1], at, kDetectColumn, Qt::AlignCenter);
        grid->addWidget(kinds[3 * s + 2], at, kAlarmColumn, Qt::AlignCenter);
        // Four sections a day on screen; the last two travel unseen.
        if (s >= kShownRows)
            for (QWidget *widget : QList<QWidget *>{labels[s], beginTimes[s], endTimes[s], kinds[3 * s],
                                                   kinds[3 * s + 1], kinds[3 * s + 2]})
                widget->setVisible(false);
    }
}

void WeekPlanEditor::fill()
{
    const QSignalBlocker blocker(comboBoxWeek);
    m_shownDay = today();
    comboBoxWeek->setCurrentIndex(m_shownDay);
    m_endOfDay.reset();
    for (int day = 0; day < WEEK_DAYS; ++day)
        shortenEndsOfDay(day);
    if (allDaysEqual()) {
        comboBoxWeek->setCurrentIndex(kAllDays);
        m_shownDay = kAllDays;
    }
    loadDay(today());
}

void WeekPlanEditor::showMode(int mode)
{
    QRadioButton *radio = mode == Auto ? radioButtonAuto
        : mode == Manual             ? radioButtonManual
        : mode == Close              ? radioButtonClosed
                                     : nullptr;
    if (!radio)
        return;
    radio->setChecked(true);
    setSectionsEnabled(mode == Auto);
}

int WeekPlanEditor::takeClickedMode(const QObject *radio)
{
    const bool automatic = radio == radioButtonAuto;
    setSectionsEnabled(automatic);
    setHeadsEnabled(automatic);
    return automatic ? Auto : radio == radioButtonManual ? Manual : Close;
}

void WeekPlanEditor::switchDay(int index)
{
    if (index != m_shownDay) {
        if (m_shownDay == kAllDays) {
            for (int day = 0; day < WEEK_DAYS; ++day)
                storeDay(day, false);
        } else {
            storeDay(m_shownDay, false);
        }
    }
    loadDay(index == kAllDays ? 0 : index);
    m_shownDay = index;
}

void WeekPlanEditor::save()
{
    m_shownDay = comboBoxWeek->currentIndex();
    if (m_shownDay == kAllDays) {
        for (int day = 0; day < WEEK_DAYS; ++day)
            storeDay(day, true);
    } else {
        storeDay(m_shownDay, false);
    }
    restoreEndsOfDay();
}

bool WeekPlanEditor::sectionTimesValid() const
{
    if (!radioButtonAuto->isChecked())
        return true;
    for (int s = 0; s < kRows; ++s) {
        const bool marked = kinds[3 * s]->isChecked() || kinds[3 * s + 1]->isChecked() || kinds[3 * s + 2]->isChecked();
        if (marked && beginTimes[s]->time() >= endTimes[s]->time())
            return false;
    }
    return true;
}

void WeekPlanEditor::setSectionsEnabled(bool enabled)
{
    for (int s = 0; s < kRows; ++s)
        for (QWidget *widget : QList<QWidget *>{labels[s], beginTimes[s], endTimes[s], kinds[3 * s],
                                               kinds[3 * s + 1], kinds[3 * s + 2]})
            widget->setEnabled(enabled);
}

void WeekPlanEditor::setHeadsEnabled(bool enabled)
{
    for (QWidget *widget : QList<QWidget *>{labelWeek, comboBoxWeek, labelAlarm, labelDetect, labelGeneral})
        widget->setEnabled(enabled);
}

void WeekPlanEditor::setAlarmColumnVisible(bool visible)
{
    labelAlarm->setVisible(visible);
    for (int s = 0; s < kShownRows; ++s)
        kinds[3 * s + 2]->setVisible(visible);
}

void WeekPlanEditor::loadDay(int day)
{
    shortenEndsOfDay(day);
    for (int s = 0; s < kRows; ++s) {
        const int section = sectionAt(day, s);
        beginTimes[s]->setTime(shownTime(intAt(section + kBeginHour), intAt(section + kBeginMinute)));
        endTimes[s]->setTime(shownTime(intAt(section + kEndHour), intAt(section + kEndMinute)));
        const int mask = intAt(maskAt(day, s));
        kinds[3 * s]->setChecked(mask & WeekPlan::General);
        kinds[3 * s + 1]->setChecked(mask & WeekPlan::Detect);
        kinds[3 * s + 2]->setChecked(mask & WeekPlan::Alarm);
    }
}

// Only hour, minute and the mask are written: the section's other ints are
// the device's.
void WeekPlanEditor::storeDay(int day, bool endOfDayAs24)
{
    for (int s = 0; s < kRows; ++s) {
        const int section = sectionAt(day, s);
        const QTime begin = beginTimes[s]->time();
        const QTime end = endTimes[s]->time();
        const bool endOfDay = endOfDayAs24 && end == QTime(23, 59);
        setIntAt(section + kBeginHour, begin.hour());
        setIntAt(section + kBeginMinute, begin.minute());
        setIntAt(section + kEndHour, endOfDay ? kEndOfDayHour : end.hour());
        setIntAt(section + kEndMinute, endOfDay ? 0 : end.minute());
        const int mask = (kinds[3 * s]->isChecked() ? WeekPlan::General : 0)
            | (kinds[3 * s + 1]->isChecked() ? WeekPlan::Detect : 0)
            | (kinds[3 * s + 2]->isChecked() ? WeekPlan::Alarm : 0);
        setIntAt(maskAt(day, s), mask);
    }
}

bool WeekPlanEditor::allDaysEqual() const
{
    for (int day = 1; day < WEEK_DAYS; ++day) {
        if (std::memcmp(m_record + sectionAt(day, 0), m_record + sectionAt(0, 0), WeekPlan::kDayBytes) != 0
            || std::memcmp(m_record + maskAt(day, 0), m_record + maskAt(0, 0), WeekPlan::kDayMaskBytes) != 0)
            return false;
    }
    return true;
}

// The time edits cannot show 24:00: the end of the day shows as 23:59,
// and is remembered as the end of the day.
void WeekPlanEditor::shortenEndsOfDay(int day)
{
    for (int s = 0; s < kRows; ++s) {
        const int section = sectionAt(day, s);
        if (intAt(section + kEndHour) == kEndOfDayHour) {
            setIntAt(section + kEndHour, 23);
            setIntAt(section + kEndMinute, 59);
            m_endOfDay.set(size_t(day * kRows + s));
        }
    }
}

void WeekPlanEditor::restoreEndsOfDay()
{
    for (int day = 0; day < WEEK_DAYS; ++day)
        for (int s = 0; s < kRows; ++s) {
            const int section = sectionAt(day, s);
            if (m_endOfDay.test(size_t(day * kRows + s)) && intAt(section + kEndHour) == 23
                && intAt(section + kEndMinute) == 59) {
                setIntAt(section + kEndHour, kEndOfDayHour);
                setIntAt(section + kEndMinute, 0);
            }
        }
}

int WeekPlanEditor::sectionAt(int day, int row) const
{
    return m_schedule + day * WeekPlan::kDayBytes + row * kSectionBytes;
}

int WeekPlanEditor::maskAt(int day, int row) const
{
    return m_masks + day * WeekPlan::kDayMaskBytes + row * kMaskBytes;
}

int WeekPlanEditor::intAt(int offset) const
{
    return RecordField::int32At(m_record, m_size, offset);
}

void WeekPlanEditor::setIntAt(int offset, int value)
{
    RecordField::setInt32At(m_record, m_size, offset, value);
}
