#pragma once

#include <QDateTime>
#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QToolButton;

// The "Local" search tab: recordings this client wrote to its own disks.
// The page runs each local query at once, so the records of one channel are
// in before the next channel is queried.
class CPlaybackSearchLocal : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxChannels = 16;

    explicit CPlaybackSearchLocal(QWidget *parent);

    CDeviceTreeWidget *deviceTree() const { return m_tree; }
    QComboBox *recordTypeCombo() const { return m_typeCombo; }
    QDateTimeEdit *beginEdit() const { return m_beginEdit; }
    QDateTimeEdit *endEdit() const { return m_endEdit; }
    QToolButton *searchButton() const { return m_searchButton; }

signals:
    void getSelectedChannels();
    void preSearchRecord();
    void noticeHasSelectedChannels(bool selected);
    void queryRecord(long deviceId, int channel, QDateTime begin, QDateTime end, int recordType);

public slots:
    void onSearch();
    void onGetedSearchedChannel(long deviceId, int channel);
    void onChangeRecordPannelType(int type);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();

    CDeviceTreeWidget *m_tree = nullptr;
    QDateTimeEdit *m_beginEdit = nullptr;
    QDateTimeEdit *m_endEdit = nullptr;
    QComboBox *m_typeCombo = nullptr;
    QToolButton *m_searchButton = nullptr;
    int m_recordPanelType = 0;
};
