#pragma once

#include "SkinColor.h"

#include <QString>
#include <QList>

class QComboBox;

// The record types offered by the search panels: the combo text, the video
// value sent with a query and the skin colour of its swatch.
namespace RecordTypeChoice {

struct Choice
{
    QString text;
    int value;
    int colour;   // SkinColor_Type, or -1 for a transparent swatch
};

constexpr int PictureOffset = 7;
constexpr int VideoAnalyse = 6;
constexpr int VideoAnalysePicture = 14;   // 13 (plate pictures) is never searched

// The value sent for a video value when pictures are searched.
int pictureValue(int videoValue);
// Fills the combo: each item shows its swatch and keeps its video value.
void fill(QComboBox *combo, const QList<Choice> &choices);

}
