#pragma once

#include "TavrinTypes.h"

#include <QWidget>

class CUserInfoWidget;
class QFrame;
class QHBoxLayout;
class QToolButton;

// The row of account tiles with the Add button behind the last tile.
class CUserListWidget : public QWidget
{
    Q_OBJECT
public:
    // The Add button brings the page to at most this many tiles.
    static constexpr int kMaxTilesForAdd = 5;

    explicit CUserListWidget(QWidget *parent);

    QToolButton *addButton() const { return m_addButton; }
    QList<CUserInfoWidget *> tiles() const;

public slots:
    void onUserAdded(Tavrin_UserInfo user);
    void onAddUser();
    void onUserRemoved(long id);

private:
    void createForm();
    CUserInfoWidget *tileOf(long id) const;

    QHBoxLayout *m_row;
    QToolButton *m_addButton;
    QFrame *m_filler;
    int m_tileCount = 0;
};
