#pragma once

#include "CBoxDialog.h"
#include "TavrinTypes.h"

class QCheckBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The rights of one local account as ten tickable rows. It edits the rights
// mask only; its owner stores the record that OK hands back.
class CUserAuthorityWidget : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kRightRows = 10;

    explicit CUserAuthorityWidget(QWidget *parent);

    QTableView *table() const { return m_table; }
    QCheckBox *selectAllBox() const { return m_selectAll; }
    QToolButton *okButton() const { return m_ok; }
    QToolButton *cancelButton() const { return m_cancel; }
    bool isRowTicked(int row) const;
    void setRowTicked(int row, bool ticked);

signals:
    void setUserInfo(Tavrin_UserInfo user);

public slots:
    void onShowUserAuthority(Tavrin_UserInfo user);
    void onStateChangded(int state);
    void onBtnOk();
    void onBtnCancel();

private:
    void createWidgets();
    void connectSignals();
    void centreOnScreen();
    static QStringList rightTexts();

    Tavrin_UserInfo m_user;
    QStandardItemModel *m_model;
    QTableView *m_table;
    QCheckBox *m_selectAll;
    QToolButton *m_ok;
    QToolButton *m_cancel;
};
