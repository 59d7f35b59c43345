#pragma once

#include "CLprRecordTab.h"
#include "SetwrightRecords.h"

#include <QString>

class CLprLedScreenLabel;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QToolButton;

// "Led Config": what the camera's two-line LED screen shows for each passage
// direction (In, Out) and screen state (Idle, Busy): which items stand on the
// first and the second line, a free text per line, and whether audio is on
// (LPRLedSetConfig). Two preview screens show the shown direction's lines.
class CLPRLedShowConfigWidget : public CLprRecordTab
{
    Q_OBJECT
public:
    // The item kinds of a line (LedItem).
    enum LedItem { Time = 0, VehLeft, PlateCode, Welcome, VehPay, VehTime, VehPeriod, Custom, ItemKinds };
    enum Direction { Entrance = 0, Exit = 1 };
    enum State { Idle = 0, Busy = 1 };
    // Rows of item boxes: a state's first line, then its second line.
    enum Row { IdleFirst = 0, IdleSecond, BusyFirst, BusySecond, Rows };
    // The free text of a line holds 119 bytes and a NUL.
    static constexpr int kCustomTextMax = int(sizeof(LPRLedItemEntry::text)) - 1;

    explicit CLPRLedShowConfigWidget(QWidget *parent);

    const LPRLedSetConfig &record() const { return m_record; }
    int direction() const { return m_direction; }
    QCheckBox *itemBox(int row, int kind) const { return m_boxes[row][kind]; }
    QLineEdit *customEdit(int row) const { return m_customEdits[row]; }
    CLprLedScreenLabel *screen(int state) const { return m_screens[state]; }

public slots:
    void onBtnApply();
    void onBtnCancel();
    void onBtnRadioIn();
    void onBtnRadioOut();
    void onCheckClicked(int id);
    void onUpdateGetLedSetConfig(long device, int channel, int function, int result, QByteArray record);
    void onUpdateSetLedSetConfig(long device, int channel, int function, int result);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void createForm();
    QGroupBox *createStateGroup(State state, const char *name, const QString &title);
    QHBoxLayout *createRow(int row);
    void connectSignals();
    void switchDirection(Direction direction);
    void showItemsForDirection(int direction);
    void configToUi();
    void uiToConfig();
    int storeEntry(int row, int kind, int count);
    void appendPreviewItem(int item, int line, int state, const QString &text);
    void refreshScreens(int step);
    QString previewText(int item, const QString &text) const;

    LPRLedSetConfig m_record{};
    int m_direction = Entrance;
    QCheckBox *m_boxes[Rows][ItemKinds] = {};
    QLineEdit *m_customEdits[Rows] = {};
    CLprLedScreenLabel *m_screens[2] = {};
    QString m_previews[Rows];
    QCheckBox *m_audio;
    QRadioButton *m_radioIn;
    QRadioButton *m_radioOut;
    QToolButton *m_apply;
    QToolButton *m_cancel;
};
