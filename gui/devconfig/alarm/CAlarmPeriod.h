#pragma once

#include "CBoxDialog.h"
#include "SetwrightRecords.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The weekly alarm period of an alarm record: for each day up to six time
// sections (four shown, all six stored, checked and drawn), each on or off
// with a begin and an end, and the week drawn as a time line. An alarm page
// owns one, loads it with setAlarmPeriod before exec(), and copies
// workingSchedule() into its record when getAlarmPeriod() is emitted.
class CAlarmPeriod : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kAllDays = 7; // the combo's last item

    explicit CAlarmPeriod(QWidget *parent);

    // Loads schedule (all zeros when null) into the working schedule and the
    // copy Cancel restores, and shows today's day. flag is kept, never read.
    void setAlarmPeriod(const WeekSchedule *schedule, bool flag);
    const WeekSchedule &workingSchedule() const { return m_working; }

    QComboBox *comboBoxWeek = nullptr;
    QList<QCheckBox *> timeChecks;  // checkBoxTime1 .. checkBoxTime6
    QList<QLineEdit *> timeEdits;   // per row: begin hour, begin minute, end hour, end minute
    QWidget *widgetTimeLine = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

signals:
    void getAlarmPeriod();

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onTimeChanged(const QString &text);
    void onWeekChanged(int index);
    void onTimeStateChanged(int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void layoutAreas() override;

private:
    void createWidgets();
    void createRow(int row);
    void hideRow(int row);
    void fillRows(int day);
    void normaliseEdits();
    void storeRows();
    bool sectionsValid() const;
    int editValue(int row, int field) const;
    QList<int> selectedDays() const;
    void computeTimeLine();
    void drawTimeLine(QPainter &painter) const;

    WeekSchedule m_working{};
    WeekSchedule m_entry{};
    bool m_flag = false;
    bool m_busy = false;
    bool m_loading = false;
    int m_shownDay = -1;
    QList<QWidget *> m_rowWidgets[WEEK_SECTIONS_PER_DAY];
    // Time line: the area, its eight row lines and thirteen column lines.
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0, m_width = 0;
    int m_rowY[8] = {};
    int m_columnX[13] = {};
};
