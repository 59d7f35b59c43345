#pragma once

#include "TavrinTypes.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGridLayout;
class QLayout;
class QTimeEdit;
class QToolButton;

// "Record Plan Time": the six periods of one day of a channel's week plan,
// with the week days the day may be copied to. Works on its own copy of the
// whole plan; the week plan editor takes it back after OK. Frameless, with
// its own grey title band and rounded corners; dragged by any free spot.
class CChronotabPeriodWidget : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPeriods = 6;
    static constexpr int kDays = 7;

    CChronotabPeriodWidget(const Tavrin_ChronotabTimeInfo *plan, int day, QWidget *parent);

    int getPlan(Tavrin_ChronotabTimeInfo *out) const;

    QTimeEdit *startEdit(int period) const { return m_startTimes.at(period); }
    QTimeEdit *endEdit(int period) const { return m_endTimes.at(period); }
    QCheckBox *normalBox(int period) const { return m_normalBoxes.at(period); }
    QCheckBox *motionBox(int period) const { return m_motionBoxes.at(period); }
    QCheckBox *alarmBox(int period) const { return m_alarmBoxes.at(period); }
    QCheckBox *dayBox(int day) const { return m_dayBoxes.at(day); }
    QCheckBox *allWeekBox() const { return m_allWeek; }
    QToolButton *okButton() const { return m_ok; }
    QToolButton *cancelButton() const { return m_cancel; }

public slots:
    void onBtnOK();
    void onBtnCancel();
    void onSelectAllWeek(int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QGridLayout *createPeriodGrid();
    QWidget *createWeekDayBox();
    QLayout *createButtonRow();
    QLayout *centredBox(QCheckBox *box, const QString &name);
    void loadPeriods();
    void collectPeriods();
    int firstEmptyTickedPeriod() const;

    QList<QTimeEdit *> m_startTimes;
    QList<QTimeEdit *> m_endTimes;
    QList<QCheckBox *> m_normalBoxes;
    QList<QCheckBox *> m_motionBoxes;
    QList<QCheckBox *> m_alarmBoxes;
    QList<QCheckBox *> m_dayBoxes;
    QCheckBox *m_allWeek = nullptr;
    QToolButton *m_ok = nullptr;
    QToolButton *m_cancel = nullptr;
    int m_day;
    Tavrin_ChronotabTimeInfo m_plan;
};
