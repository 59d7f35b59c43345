#pragma once

#include "DecoderWindow.h"

#include <QList>
#include <QString>

// One decoder scheme: a named TV-wall layout. The scheme owns its windows;
// the wall scene appends and removes them in place.
struct DecoderProgram
{
    DecoderProgram() = default;
    DecoderProgram(const DecoderProgram &) = delete;
    DecoderProgram &operator=(const DecoderProgram &) = delete;
    ~DecoderProgram() { qDeleteAll(windows); }

    int id = 0;
    bool used = false;  // the scheme the page shows on the wall
    QString name;
    QList<DecoderWindow *> windows;
};
