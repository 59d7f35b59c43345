#pragma once

#include "CBoxDialog.h"
#include "SetwrightRecords.h"

class QComboBox;
class QDateEdit;
class QRadioButton;
class QTimeEdit;
class QToolButton;

// "DST Setting": when daylight saving begins and ends, both by week (month,
// week of the month, weekday, time) or both by date (date, time); the kind
// follows the begin point. The dialog edits its own copies of the two
// points; the system page hands them in with setDSTConfig and takes them
// back with getDSTConfig after an accepted exec() and onSaveConfig().
class CDSTSettingDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CDSTSettingDlg(QWidget *parent);

    // Copies and shows both points; nothing when either is null.
    void setDSTConfig(const DSTPoint *begin, const DSTPoint *end);
    // Copies both points out; nothing when either is null.
    void getDSTConfig(DSTPoint *begin, DSTPoint *end) const;

    // One row of the form: begin (0) or end (1).
    struct PointRow
    {
        QComboBox *month = nullptr;
        QComboBox *weekOfMonth = nullptr;
        QComboBox *weekday = nullptr;
        QDateEdit *date = nullptr;
        QTimeEdit *time = nullptr;
    };
    PointRow rows[2];
    QRadioButton *radioButtonWeek = nullptr;
    QRadioButton *radioButtonDate = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

public slots:
    void onSelectWeek(bool byWeek);
    // Reads the form into the dialog's points and accepts.
    void onSaveConfig();

private:
    void createRow(int index, const char *suffix, const QString &caption);
    void createLayout();
    void showKind(bool byWeek);
    void showWeekdays();
    void showDates();
    DSTPoint readRow(int index, bool byWeek) const;

    DSTPoint m_points[2] = {};
};
