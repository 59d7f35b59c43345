#pragma once

#include "SetwrightRecords.h"

#include <QCoreApplication>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

// The LED show value as both its editors offer it (the LED show widget and
// the plate live panel): what to show, on which line, how often and the
// value. The record's interval is one byte and a show type or line outside
// the lists means nothing to the screen, so the form is refused rather than
// sent cut short or unchosen.
class LedShowFields
{
    Q_DECLARE_TR_FUNCTIONS(LedShowFields)
public:
    LedShowFields(QComboBox *showType, QComboBox *line, QLineEdit *interval, QLineEdit *data);

    // "Free parking" (0) and "Amount" (1), none chosen; the interval takes
    // whole seconds 0-255.
    void setUp();
    // The data labels follow the show type: index 0 free spaces ("ge"),
    // 1 an amount ("yuan"); other indexes change nothing.
    static void showDataUnit(int index, QLabel *data, QLabel *unit);

    // The form as the record; false with the refusal's text when a choice is
    // missing or the interval is not a number 0-255. A data text that is not
    // a number is 0.
    bool toRecord(LPRLedShowConfig *record, QString *refusal) const;
    // A value without a matching item leaves its list without a current item.
    void fromRecord(const LPRLedShowConfig &record) const;

private:
    QComboBox *m_showType;
    QComboBox *m_line;
    QLineEdit *m_interval;
    QLineEdit *m_data;
};
