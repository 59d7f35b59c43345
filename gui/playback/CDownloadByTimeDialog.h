#pragma once

#include "TavrinTypes.h"

#include <QDialog>

class QDateTimeEdit;

// Asks for the span of a device record file that a download by time fetches;
// both editors are bounded by the record's begin and end.
class CDownloadByTimeDialog : public QDialog
{
    Q_OBJECT
public:
    CDownloadByTimeDialog(Tavrin_RecordInfo *record, QWidget *parent);

    QDateTimeEdit *beginEdit() const { return m_beginEdit; }
    QDateTimeEdit *endEdit() const { return m_endEdit; }

public slots:
    void onOK();
    void onCancel();

private:
    Tavrin_RecordInfo *m_record;
    QDateTimeEdit *m_beginEdit;
    QDateTimeEdit *m_endEdit;
};
