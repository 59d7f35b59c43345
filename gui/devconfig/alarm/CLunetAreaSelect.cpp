#include "CLunetAreaSelect.h"

CLunetAreaSelect::CLunetAreaSelect(QWidget *parent) : CAreaSelect(parent, Variant::Rectangle) {}
