#pragma once

#include <QMenu>

// The popup of the tool bar's volume drop-down: an empty menu of fixed size.
class CVoiceControl : public QMenu
{
    Q_OBJECT
public:
    CVoiceControl();
};
