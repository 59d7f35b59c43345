#pragma once

#include "CConfigPageBase.h"

#include <QMap>
#include <QModelIndex>
#include <QStringList>

class CChnDAModeWnd;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class QTableView;

// The channel mode of a hybrid recorder: command 71, CHANNEL_MODE_CONFIG.
// The device's modes as a table (one row per mode, one column per
// resolution some mode uses, analog first, then network), the current mode
// ticked; with the custom module a layout size and, per position, a tile
// whose channel is analog or digital. The analog channels form a block at
// the start of the layout; only the tiles at its border can switch.
class CChannelModeConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 71;
    static constexpr int kRecordSize = 4696;

    explicit CChannelModeConfig(QWidget *parent);

    CChnDAModeWnd *tile(int channel) const { return m_tiles.value(channel); }
    QStringList headerLabels() const { return m_headerLabels; }
    int chosenLayout() const { return m_chosenLayout; }
    QGridLayout *tileGrid() const { return m_tileGrid; }

    QLabel *labelVirtualChannel = nullptr;
    QWidget *widgetSpace = nullptr;
    QLabel *labelNetChannel = nullptr;
    QTableView *tableViewChannelMode = nullptr;
    QLabel *labelPlayback = nullptr;
    QLabel *labelPlsybackNum = nullptr;
    QLabel *labelPlaybackDefault = nullptr;
    QLabel *labelPlaybackDefaultNum = nullptr;
    QCheckBox *checkBoxCustom = nullptr;
    QFrame *radioFrame = nullptr;
    QFrame *moduleFrame = nullptr;
    QButtonGroup *layoutGroup = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onClickedDevicesTable(const QModelIndex &index);
    void onCheckBoxCustomClicked();
    void onButtonGroupClicked(int size);
    void SetChannelMode(int size);
    void RefushAllChannelMode();
    void RefushChannelMode(int channel);
    bool CheckChannelModule(int channel);
    void onUpdateChannelMode(int channel);
    void ChangeChannelMode(int channel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void fillModeTable();
    void fitModeColumns();
    void showPlaybackInfo(int row);
    void filterLayoutButtons(int row);
    void uncheckLayoutButtons();
    void arrangeTiles(int size);
    void restoreCustomMode();
    void setChildrenEnabled(bool enabled) { setControlsEnabled(enabled); }
    int modeCount() const;
    int count(int mode, int half, int kind) const;
    int customRowInt(int row, int field) const;
    int kindOf(int channel) const;
    bool rowValid(int row) const { return row >= 0 && row < 32; }

    char *m_record = nullptr;
    int m_selectedRow = -1;
    bool m_anyLayoutOffered = false;
    int m_chosenLayout = 0;
    int m_appliedLayout = 0;
    int m_analogInLayout = 0;
    QMap<int, CChnDAModeWnd *> m_tiles;
    QGridLayout *m_tileGrid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QStringList m_headerLabels;
    QList<QRadioButton *> m_layoutButtons;
};
