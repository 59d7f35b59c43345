#pragma once

#include "CLprRecordTab.h"
#include "SetwrightRecords.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QGridLayout;
class QRadioButton;
class QToolButton;

// "Black and White List Mode": for the black list and the white list, when
// the camera applies the list (work mode) and how a plate is matched against
// it (LPRBlackWhiteListMode).
class CLprBlackWhiteListConfigWidget : public CLprRecordTab
{
    Q_OBJECT
public:
    explicit CLprBlackWhiteListConfigWidget(QWidget *parent);

    const LPRBlackWhiteListMode &record() const { return m_record; }

    // The click IDs of one list's controls; the white list's are 10 higher.
    enum ControlId {
        OfflineWork = 0,
        AlwaysWork = 1,
        Close = 2,
        Length1 = 3, // Length2 and Length3 follow
        Exact = 6,
        IgnoreChinese = 7,
        SimilarChar = 8,
        PlainChar = 9,
    };
    static constexpr int kWhiteIdOffset = 10;

public slots:
    void onBtnApply();
    void onRadioBtnWorkMode(int id);
    void onStateChangedPlainCharBlack(int state);
    void onStateChangedPlainCharWhite(int state);
    void onUpdateGetLPRBlackWhiteListMode(long device, int channel, int function, int result, QByteArray record);
    void onUpdateSetLPRBlackWhiteListMode(long device, int channel, int function, int result);

private:
    // One list's controls, in the order of their click IDs.
    struct ListControls
    {
        QGroupBox *group = nullptr;
        QRadioButton *workModes[3] = {}; // OffLine Work, Always Work, Close
        QRadioButton *lengths[3] = {};
        QCheckBox *matches[4] = {};      // Exact, Iganre Chinese, Similar Char, Plain Char
    };

    void createList(ListControls &list, const QString &suffix, const QString &title);
    QGridLayout *listLayout(ListControls &list, const QString &suffix, const char *lineName);
    void connectList(ListControls &list, int idOffset);
    void connectSignals();
    void applyClickRule(ListControls &list, int id);
    static void entryToUi(const LPRBlackWhiteListEntry &entry, ListControls &list);
    static void uiToEntry(const ListControls &list, LPRBlackWhiteListEntry &entry);

    LPRBlackWhiteListMode m_record{};
    ListControls m_black;
    ListControls m_white;
    QToolButton *m_apply;
};
