#pragma once

#include <QRect>
#include <QString>

// One rectangle of a decoder scheme: where the output of one decoder sits on
// the TV wall, in scene units. The rectangle's right and bottom are inclusive,
// as QRect keeps them.
struct DecoderWindow
{
    int deviceId = -1;
    QRect rect;
    QString name;  // the decoder's display name when it was placed
};
