#pragma once

#include <QDateTime>
#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QRadioButton;
class QToolButton;

// The "Device" search tab: recordings and pictures kept on devices. A search
// checks the input, asks the page to clean up and raises one query per
// checked channel, all with the same search number.
class CPlaybackSearchDevice : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxChannels = 32;
    static constexpr int SearchNumbers = 10;

    explicit CPlaybackSearchDevice(QWidget *parent);

    CDeviceTreeWidget *deviceTree() const { return m_tree; }
    QComboBox *recordTypeCombo() const { return m_typeCombo; }
    QDateTimeEdit *beginEdit() const { return m_beginEdit; }
    QDateTimeEdit *endEdit() const { return m_endEdit; }
    QRadioButton *videoButton() const { return m_video; }
    QRadioButton *pictureButton() const { return m_picture; }
    QToolButton *searchButton() const { return m_searchButton; }
    // The record type sent with a query: the chosen value, mapped in picture mode.
    int queryRecordType() const;

signals:
    void isDownloading(bool &downloading);
    void getSelectedChannels();
    void preSearchRecord();
    void noticeHasSelectedChannels(bool selected);
    void recordTypeSearch(int type);
    void queryRecord(long deviceId, int channel, QDateTime begin, QDateTime end, int recordType, int searchNumber);

public slots:
    void onSearch();
    void onGetedSearchedChannel(long deviceId, int channel);
    void onChangeRecordPannelType(int type);
    void onRadioVideoClicked();
    void onRadioPictureClicked();

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    bool inputAccepted(bool picture);

    CDeviceTreeWidget *m_tree = nullptr;
    QComboBox *m_typeCombo = nullptr;
    QDateTimeEdit *m_beginEdit = nullptr;
    QDateTimeEdit *m_endEdit = nullptr;
    QRadioButton *m_video = nullptr;
    QRadioButton *m_picture = nullptr;
    QToolButton *m_searchButton = nullptr;
    int m_searchNumber = -1;
    int m_recordPanelType = 0;
};
