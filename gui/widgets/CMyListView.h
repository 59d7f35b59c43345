#pragma once

#include <QListView>

// List view that reports right clicks on an item.
class CMyListView : public QListView
{
    Q_OBJECT
public:
    explicit CMyListView(QWidget *parent);

signals:
    void rightClicked(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
