#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <array>
#include <optional>

class CAlarmPeriod;
class CConfigPageBase;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// What an alarm sets off and when it is watched, as every alarm page edits
// it: the alarm outputs and channels to record, snapshot and tour (check
// lists), the two delays, a PTZ action per channel, the action switches and
// the weekly period. Each alarm record holds the same 2556-byte linkage area
// at its own offset; the block's widgets are children of the host page, so
// the page's enabling rules reach them.
//
// Three forms: the alarm-input page's section (counts and rows from the
// host, the interval, hidden mobile and multimedia switches), the alarm
// pages' block (head fields, master enable and period button of its own;
// the interval left to the page), and the analysis pages' controls (head
// fields, interval and period button; a hidden alarm output keeps its
// fields). A delay is checked and written only while its row is shown: a
// device without alarm outputs or record linkage that reports a delay of 0
// must still be savable, and the message would name a field nobody sees.
class AlarmLinkageBlock : public QObject
{
    Q_OBJECT
public:
    enum class Form { AlarmInput, AlarmPage, Analysis };

    // Byte positions of the head fields in the host record; -1 where the
    // record has none (the row is then always shown, or no master enable).
    struct Head
    {
        int phoneReport = 0;
        int record = 1;
        int snapshot = 2;
        int ftp = 3;
        int ptz = 4;
        int writeLog = 5;
        int channelsA = 8;
        int channelsB = 12;
        int alarmOutputs = 16;
        int enable = 20;
    };

    // What the rows show: channel and output counts, and the row switches.
    struct Rows
    {
        int channels = 0;
        int alarmOutputs = 0;
        bool record = false;
        bool snapshot = false;
        bool ptz = false;
        bool writeLog = false;
        bool phoneReport = false;
        bool ftp = false;
        std::optional<bool> showMessage; // unset: the switch keeps its visibility
    };

    // The reaction switches, as the pages name their order.
    enum class Switch { WriteLog, ShowMessage, SendEmail, Buzzer, Ftp, PhoneReport };
    using SwitchRow = std::array<Switch, 3>;
    using SwitchRows = std::array<SwitchRow, 2>;
    // Write log, show message and send e-mail above buzzer, FTP and phone
    // report; the alarm-input form puts its mobile and multimedia switches
    // in place of the second row.
    static constexpr SwitchRows kStandardSwitchRows{
        {{Switch::WriteLog, Switch::ShowMessage, Switch::SendEmail},
         {Switch::Buzzer, Switch::Ftp, Switch::PhoneReport}}};
    // The face pages: buzzer, FTP and phone report above show message, send
    // e-mail and write log.
    static constexpr SwitchRows kBuzzerFirstSwitchRows{
        {{Switch::Buzzer, Switch::Ftp, Switch::PhoneReport},
         {Switch::ShowMessage, Switch::SendEmail, Switch::WriteLog}}};
    // The plate page: show message, send e-mail and write log above buzzer,
    // FTP and phone report.
    static constexpr SwitchRows kMessageFirstSwitchRows{
        {{Switch::ShowMessage, Switch::SendEmail, Switch::WriteLog},
         {Switch::Buzzer, Switch::Ftp, Switch::PhoneReport}}};

    struct Options
    {
        Form form = Form::AlarmPage;
        const char *context = "AlarmLinkageBlock"; // the host page's class: its translations
        int areaOffset = 24;
        Head head;
        const char *alarmOutTooLow = "The time of alarmout delay must be more than the 10!";
        const char *alarmOutTooHigh = "The time of alarmout delay must be less than the 3000!";
        // false: no alarm-out, record and snapshot rows nor delays (the
        // face-motion page); their bytes go back as the device sent them.
        bool outputLists = true;
        SwitchRows switchRows = kStandardSwitchRows; // top row first
    };

    // Limits of the area's arrays.
    static constexpr int kMaxChannels = 128;
    static constexpr int kMaxPtzEntries = 64;
    static constexpr int kAreaSize = 2556;
    // Offsets within the area.
    static constexpr int kRecordFlags = 0;
    static constexpr int kRecordDelay = 128;
    static constexpr int kTourFlags = 132;
    static constexpr int kSnapshotFlags = 260;
    static constexpr int kAlarmOutFlags = 388;
    static constexpr int kInterval = 644;
    static constexpr int kAlarmOutDelay = 648;
    static constexpr int kPtzTable = 652;
    static constexpr int kSchedule = 1164;
    static constexpr int kRecordOn = 2340;
    static constexpr int kTourOn = 2341;
    static constexpr int kSnapshotOn = 2342;
    static constexpr int kAlarmOutOn = 2343;
    static constexpr int kPtzOn = 2344;
    static constexpr int kShowMessage = 2345;
    static constexpr int kSendEmail = 2346;
    static constexpr int kPhoneReport = 2347;
    static constexpr int kBuzzer = 2348;
    static constexpr int kFtp = 2350;
    static constexpr int kWriteLog = 2352;
    static constexpr int kMobileMessage = 2552;
    static constexpr int kMultiMedia = 2553;

    AlarmLinkageBlock(CConfigPageBase *page, const Options &options);

    // Lays the block's rows into the page's grid from firstRow, across
    // columns 0..5, with the page's own caption and field pairs afterEnable
    // right under the master enable; returns the first row after them.
    int addToGrid(QGridLayout *grid, int firstRow, const QList<QPair<QWidget *, QWidget *>> &afterEnable = {});
    // Parts of that layout, for a page that puts rows of its own between
    // them: the five list rows (alarm out, record, snapshot, tour, PTZ), and
    // one row of switches (caption and combo pairs) across the six columns.
    int addListRows(QGridLayout *grid, int firstRow);
    static void addSwitchRow(QGridLayout *grid, int row, const QList<QPair<QWidget *, QWidget *>> &pairs);

    // Alarm and analysis pages: the rows from the head fields; the alarm
    // page form also enables the page by ok and by its master enable.
    void fill(int ok);
    bool store();
    // The area at areaOffset in the page's record, with the rows given.
    void fillArea(int areaOffset, const Rows &rows);
    // No area at all (a channel with nothing to set): no rows, every field
    // empty, and a store that writes nothing.
    void clearArea();
    // false after a refused delay: the page must send nothing.
    bool storeArea(int areaOffset);
    Rows rowsFromHead() const;

    // The period of the area at areaOffset into the dialog, and back.
    void loadPeriod(int areaOffset);
    void takePeriod(int areaOffset);
    CAlarmPeriod *periodDialog() const { return m_period; }
    int areaOffset() const { return m_areaOffset; }

    // Alarm page form only.
    QCheckBox *checkBoxEnable = nullptr;
    QLabel *label = nullptr;
    QToolButton *toolButtoPeriodSetting = nullptr;
    // Alarm-input and analysis forms only.
    QLabel *labelInterval = nullptr;
    QLineEdit *lineEditInterval = nullptr;
    QLabel *labelIntervalSeconds = nullptr;

    QLabel *labelAlarmOut = nullptr;
    QComboBox *comboBoxAlarmOutChannel = nullptr;
    QCheckBox *checkBoxEnableAlarmOut = nullptr;
    QLabel *labelDelayAlarmOut = nullptr;
    QLineEdit *lineEditAlarmOutDelay = nullptr;
    QLabel *labelSecondAlarmOut = nullptr;
    QLabel *labelRecord = nullptr;
    QComboBox *comboBoxRecordChannel = nullptr;
    QCheckBox *checkBoxEnableRecord = nullptr;
    QLabel *labelDelayRecord = nullptr;
    QLineEdit *lineEditRecordDelay = nullptr;
    QLabel *labelSecondRecord = nullptr;
    QLabel *labelSnapshot = nullptr;
    QComboBox *comboBoxSnapshotChannel = nullptr;
    QCheckBox *checkBoxEnableSnapshot = nullptr;
    QLabel *labelTour = nullptr;
    QComboBox *comboBoxTourChannel = nullptr;
    QCheckBox *checkBoxEnableTour = nullptr;
    QLabel *labelPTZLink = nullptr;
    QComboBox *comboBoxPTZActivitionChannel = nullptr;
    QComboBox *comboBoxPTZActionOpr = nullptr;
    QLineEdit *lineEditPTZActivitionParam = nullptr;
    QLabel *labelWriteLog = nullptr;
    QComboBox *comboBoxWriteLog = nullptr;
    QLabel *labelShowMessage = nullptr;
    QComboBox *comboBoxShowMessage = nullptr;
    QLabel *labelSendEmail = nullptr;
    QComboBox *comboBoxSendEmail = nullptr;
    QLabel *labelBuzzer = nullptr;
    QComboBox *comboBoxBuzzer = nullptr;
    QLabel *labelFTP = nullptr;
    QComboBox *comboBoxFTP = nullptr;
    QLabel *labelPMS = nullptr;
    QComboBox *comboBoxPhoneReport = nullptr;
    QLabel *labelMobileMsg = nullptr;
    QComboBox *comboBoxMobileMsg = nullptr;
    QLabel *labelMultiMedia = nullptr;
    QComboBox *comboBoxMultiMedia = nullptr;

public slots:
    void onRecordChannelSelected(int index);
    void onAlarmOutChannelSelected(int index);
    void onSnapshotChannelSelected(int index);
    void onTourChannelSelected(int index);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int kind);
    void onRecordEnableStatusChanged(int state);
    void onAlarmOutEnableStatusChanged(int state);
    void onSnapshotEnableStatusChanged(int state);
    void onTourEnableStatusChanged(int state);
    void onPTZActivitionParamEdit(const QString &text);
    void onBtnPeriodSetting();
    void onEnableCheckStatusChanged(int state);
    void onGetAlarmPeriod();

private:
    void createWidgets();
    void createSwitches();
    void connectSignals();
    QString text(const char *source) const;
    QLabel *newLabel(const char *name, const char *source);
    QComboBox *newCombo(const char *name);
    QComboBox *newList(const char *name);
    QCheckBox *newEnableBox(const char *name);
    QLineEdit *newNumberEdit(const char *name, int maximum);
    QList<QComboBox *> switches() const;
    QPair<QWidget *, QWidget *> switchPair(Switch which) const;

    void fillCheckList(QComboBox *list, int flagsOffset, int count);
    void fillPtzList(int count);
    void fillSwitch(QComboBox *box, int offset);
    void selectCheckItem(QComboBox *list, QCheckBox *box, int index);
    void rewriteCheckItem(QComboBox *list, int state);
    QString checkItemText(int index, bool set) const;
    QString ptzItemText(int index, int kind, const QString &value) const;
    void storeCheckList(QComboBox *list, int flagsOffset, int onOffset);
    bool storeDelay(QLineEdit *edit, int offset, int maximum, const char *tooLow, const char *tooHigh);
    void storePtzTable();
    void storeSwitch(QComboBox *box, int offset);
    void setRowVisible(const QList<QWidget *> &row, bool visible);

    int at(int offset) const { return m_areaOffset + offset; }
    qint32 areaInt(int offset) const;
    quint8 areaByte(int offset) const;
    void setAreaInt(int offset, qint32 value);
    void setAreaByte(int offset, quint8 value);

    CConfigPageBase *m_page;
    Options m_options;
    CAlarmPeriod *m_period;
    int m_areaOffset;
    Rows m_rows;
    QList<QWidget *> m_alarmOutRow, m_recordRow, m_recordDelayRow, m_snapshotRow, m_tourRow, m_ptzRow;
};
