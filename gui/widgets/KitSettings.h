#pragma once

#include <QString>

// The few global settings the widget kit reads (skin theme, window frame and
// the framed-dialog metrics). They come from the global config.ini in the
// application folder, read once and then held, like the program's settings
// store does; every read sits in one small function here so that moving it
// to the settings store is a one-line change each.
namespace KitSettings {

// GUI/theme: the skin folder name, "default" when unset. A value that is not
// a plain folder name (separators, "..") falls back to "default".
QString theme();
// GUI/hasframe: the windows use the system frame; false when unset.
bool hasFrame();
// GUI/BoxDialogTitleArcR: corner radius of framed dialogs and message boxes; 10.
int boxDialogTitleArcR();
// GUI/BoxDialogTitleHeight: title band height of framed dialogs; 35.
int boxDialogTitleHeight();
// GUI/BoxDialogTitleTextFontSize (11) scaled by 22 / the caption height.
int boxDialogTitleTextFontSize();
// Height of a standard window caption; font sizes given for a 22-pixel
// caption are scaled by it. Fixed at 22 here, so the scale is 1.
int captionHeight();

// Forgets the held values so that the next read loads config.ini again
// (tests change the application folder between cases).
void reload();

}
