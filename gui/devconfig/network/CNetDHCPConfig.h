#pragma once

#include <QWidget>

// An empty network page: no record, no command and no controls. No tab
// offers it.
class CNetDHCPConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CNetDHCPConfig(QWidget *parent);
};
