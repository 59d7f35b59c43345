#pragma once

#include <QComboBox>

// A drop-down list whose items carry tick marks, so that one list lets the
// operator tick several entries. Each item keeps "<id1>:<id2>:<0|1>" in its
// user-role data (the only record of its state) and shows the skin's
// check.png or uncheck.png. The item with both ids -100 is the "All" entry:
// ticking or clearing it does the same to every other item. A press in the
// band at the left edge, as wide as the icon size, toggles an item instead of
// selecting it; in the open list such a click keeps the list open.
class CCheckCombox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr long kAllId = -100;

    explicit CCheckCombox(QWidget *parent);

    void addCheckItem(const QString &text, bool checked, long id1, int id2);
    // No signal; on the "All" entry only that entry changes.
    void setItemChecked(int index, bool checked);
    void toggleItem(int index);

    void hidePopup() override;

signals:
    // The operator toggled the "All" entry.
    void checkedStateChange(int index, bool checked);

public slots:
    void onCheckedStateChange(int index, bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct ItemState
    {
        QString id1;
        QString id2;
        bool checked = false;
        bool isAll() const;
    };
    ItemState itemState(int index) const;
    void writeItem(int index, const ItemState &state);
    bool inTickBand(int x) const;
};
