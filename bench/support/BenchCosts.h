#pragma once

#include <QSize>

// Prints a player's CPU per picture beside ffmpeg's on the same stream
// (decoding only, and decoding and scaling to the window), in milliseconds
// of CPU a picture and in % of a core a stream at the full frame rate, with
// the ratios. Per picture, the ratios hold also when a starved player
// decoded fewer pictures than were sent.
void printCosts(const char *what, double perPicture, double decodeOnly, double decodeScale, QSize window,
                int frameRate);
