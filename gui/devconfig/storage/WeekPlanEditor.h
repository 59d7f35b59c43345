#pragma once

#include <QCoreApplication>
#include <QList>
#include <bitset>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QObject;
class QRadioButton;
class QTimeEdit;
class QWidget;

// The weekly plan that the record plan and snapshot plan pages share: the
// mode (Auto follows the plan, Manual, Close), a day
// combo ("All days" last), six rows of begin and end times, each marked for
// the kinds General, Detect and Alarm. It edits a WeekSchedule and its kind
// masks inside the page's record. Rows 5 and 6 stay hidden, yet they are
// loaded, stored and checked like the others.
class WeekPlanEditor
{
    Q_DECLARE_TR_FUNCTIONS(WeekPlanEditor)

public:
    static constexpr int kRows = 6;
    static constexpr int kAllDays = 7;
    enum Mode { Close = 0, Manual = 1, Auto = 2 };

    // schedule and masks: byte offsets of the WeekSchedule and of the masks
    // in the record of size bytes that the page owns.
    WeekPlanEditor(QWidget *page, char *record, int size, int schedule, int masks);

    // The mode row in the page's grid at row; the day combo, the column
    // heads and the rows from planRow.
    void addToGrid(QGridLayout *grid, int row, int planRow);

    // The radio of a mode from the device checked, the rows enabled for
    // Auto; a mode the page does not know changes nothing.
    void showMode(int mode);
    // A click on a mode radio: the rows and heads follow it; answers its mode.
    int takeClickedMode(const QObject *radio);

    // Fills the rows from the record: today shown (or All days when the
    // seven days are equal), every end of 24:00 first rewritten as 23:59
    // (the time edits cannot show 24:00).
    void fill();
    // The operator picked another day: the shown rows are kept, the picked
    // day shown.
    void switchDay(int index);
    // The shown rows into the record: into every day for All days (an end
    // of 23:59 then written as 24:00), else into the combo's day. An end
    // that read 24:00 and still shows 23:59 goes back as 24:00 on any day,
    // so that a save never shortens a day the operator left alone.
    void save();
    // False when, with Auto checked, a marked row of the shown day does not
    // begin before it ends (the hidden rows too).
    bool sectionTimesValid() const;

    void setSectionsEnabled(bool enabled);
    // The day label and combo and the column heads, with the mode.
    void setHeadsEnabled(bool enabled);
    void setAlarmColumnVisible(bool visible);
    int shownDay() const { return m_shownDay; }

    QLabel *labelMode = nullptr;
    QRadioButton *radioButtonAuto = nullptr;
    QRadioButton *radioButtonManual = nullptr;
    QRadioButton *radioButtonClosed = nullptr;
    QLabel *labelWeek = nullptr;
    QComboBox *comboBoxWeek = nullptr;
    QLabel *labelGeneral = nullptr;
    QLabel *labelDetect = nullptr;
    QLabel *labelAlarm = nullptr;
    QList<QLabel *> labels;
    QList<QTimeEdit *> beginTimes;
    QList<QTimeEdit *> endTimes;
    // Per row General, Detect, Alarm: row s at 3s, 3s + 1, 3s + 2.
    QList<QCheckBox *> kinds;

private:
    void createWidgets(QWidget *page);
    void loadDay(int day);
    void storeDay(int day, bool endOfDayAs24);
    bool allDaysEqual() const;
    void shortenEndsOfDay(int day);
    void restoreEndsOfDay();
    int sectionAt(int day, int row) const;
    int maskAt(int day, int row) const;
    int intAt(int offset) const;
    void setIntAt(int offset, int value);

    char *m_record;
    int m_size;
    int m_schedule;
    int m_masks;
    int m_shownDay = 0;
    // Ends that read 24:00, by day * kRows + row, since the last fill.
    std::bitset<kAllDays * kRows> m_endOfDay;
};
