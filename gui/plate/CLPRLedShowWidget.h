#pragma once

#include "LedShowFields.h"
#include "LprDevice.h"
#include "SetwrightRecords.h"

#include <QByteArray>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The editor of the one value a plate camera's LED screen shows: free
// parking spaces or an amount, on the first or second line, every so many
// seconds. It reads the camera's record each time it is shown and writes it
// on Apply; answers of other cameras are not its own.
class CLPRLedShowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CLPRLedShowWidget(QWidget *parent);

    // The camera the next read and write go to.
    void setDevice(long device, int channel);
    LPRLedShowConfig record() const { return m_record; }

    QLabel *labelShowType = nullptr;
    QComboBox *comboBoxShowType = nullptr;
    QLabel *labelLineNo = nullptr;
    QComboBox *comboBoxLineNo = nullptr;
    QLabel *labelInterval = nullptr;
    QLineEdit *lineEditInterval = nullptr;
    QLabel *labelSecond = nullptr;
    QLabel *labelData = nullptr;
    QLineEdit *lineEditData = nullptr;
    QLabel *labelData2 = nullptr;
    QToolButton *toolButtonApply = nullptr;

public slots:
    void onBtnApply();
    void onShowTypeChanged(int index);
    void onLineNoChanged(int index);
    void onUpdateGetLedShowConfig(long device, int channel, int function, int result, const QByteArray &record);
    void onUpdateSetLedShowConfig(long device, int channel, int function, int result);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void configToUi();
    LedShowFields fields() const;

    LPRLedShowConfig m_record{};
    LprDevice m_device;
};
