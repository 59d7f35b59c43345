#pragma once

#include <QWidget>

// An empty network page: no record, no command and no controls. No tab
// offers it.
class CNetMultiCast : public QWidget
{
    Q_OBJECT
public:
    explicit CNetMultiCast(QWidget *parent);
};
