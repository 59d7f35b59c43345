#pragma once

#include "CAreaSelect.h"

// The humanoid region dialog: the region dialog with a single rectangle of
// cells, drawn as a red frame (the devices' humanoid detection takes one
// rectangle).
class CLunetAreaSelect : public CAreaSelect
{
    Q_OBJECT
public:
    explicit CLunetAreaSelect(QWidget *parent);
};
