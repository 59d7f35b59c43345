#pragma once

#include "CDropWidget.h"

class QComboBox;
class QLabel;
class QModelIndex;
class QTableView;
class QToolButton;

// The "Alarm Info" page: the alarms received since start-up, as a view of
// the shared alarm list model, which adds the rows, keeps their processed
// state, counts them and enforces the list's limit. The page shows the
// counter "unprocessed/total", marks all or one alarm processed and empties
// the list.
class CAlarmInfoWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CAlarmInfoWidget(QWidget *parent);

    // Remembers the maximum chosen on the local settings page; the limit in
    // force is the one the settings hand the model.
    void setMaxAlarmInfoNum(int maximum) { m_maxAlarmInfoNum = maximum; }
    int maxAlarmInfoNum() const { return m_maxAlarmInfoNum; }

    QToolButton *counter() const { return m_counter; }
    QToolButton *clearButton() const { return m_clear; }
    QTableView *table() const { return m_table; }

public slots:
    void onUpdateAlarmNum(int total, int unprocessed);
    void onProcessAllInfo();
    void onItemDoubleClicked(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createWidgets();
    void createTable();
    void connectSignals();

    int m_maxAlarmInfoNum = 0;
    QToolButton *m_counter = nullptr;
    QToolButton *m_clear = nullptr;
    QLabel *m_logNumberLabel = nullptr;
    QComboBox *m_logNumber = nullptr;
    QTableView *m_table = nullptr;
};
