#pragma once

#include <QWidget>

class QHBoxLayout;

// A row of small operation buttons placed into one table cell.
class CItemOperationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CItemOperationWidget(QWidget *parent);

    void addWidget(QWidget *widget);

private:
    QHBoxLayout *m_layout;
};
