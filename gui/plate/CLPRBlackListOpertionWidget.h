#pragma once

#include "LprDevice.h"

#include <QByteArray>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The plate list editor: looks up entries of the camera's white or black
// list by plate text or by a date range (the list operation Seek). The found
// entries are to fill the table of plate, begin and end time; Add, Delete
// and Update are placed but do nothing yet.
class CLPRBlackListOpertionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CLPRBlackListOpertionWidget(QWidget *parent);

    void setDevice(long deviceId, int channel);

    // The search block: 512 entries of LPRPlateListEntry and 4 spare bytes;
    // empty until the first search.
    const QByteArray &searchBlock() const { return m_searchBlock; }
    QStandardItemModel *model() const { return m_model; }

public slots:
    void onBtnAdd();
    void onBtnDelete();
    void onBtnSeek();
    void onBtnUpdate();
    void onStateChangedBlackWhiteList(int index);
    void onStateChangedSeekMode(int index);
    void onUpdateSeekResult(long device, int subCommand, int function, int result, QByteArray record);

private:
    void createWidgets();
    void createLayout();
    QGridLayout *createSearchArea();
    void setUpTable();
    void connectSignals();
    int seekCommand() const;
    bool fillSearchBlock();

    LprDevice m_device;
    QByteArray m_searchBlock;
    QStandardItemModel *m_model;
    QLabel *m_listLabel;
    QComboBox *m_list;
    QLabel *m_seekModeLabel;
    QComboBox *m_seekMode;
    QLabel *m_plateLabel;
    QLineEdit *m_plate;
    QDateEdit *m_begin;
    QDateEdit *m_end;
    QToolButton *m_seek;
    QTableView *m_table;
    QToolButton *m_add;
    QToolButton *m_delete;
    QToolButton *m_update;
};
