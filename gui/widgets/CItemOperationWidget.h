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
    // Appends the widget and keeps the value with it (the download list keeps
    // the row of a button).
    void addWidget(QWidget *widget, int value);
    // The value kept with a widget of the row; -1 for a widget added without
    // one or not in the row.
    int widgetValue(QWidget *widget) const;

private:
    QHBoxLayout *m_layout;
};
