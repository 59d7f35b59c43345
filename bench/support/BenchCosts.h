#pragma once

#include <QSize>

class CBenchVideo;

// Prints a player's CPU per picture beside ffmpeg's on the same stream
// (decoding only, and decoding and scaling to the window), in milliseconds
// of CPU a picture and in % of a core a stream at the full frame rate, with
// the ratios. Per picture, the ratios hold also when a starved player
// decoded fewer pictures than were sent.
// ffmpeg -threads 1 on the player's bytes: alone, and as many at once as
// the player had streams; and ffmpeg's libraries with that many decoders
// taking pictures in turn (0 when not measured).
struct FfmpegAnchors
{
    double decodeOnly = 0;
    double decodeScale = 0;
    double decodeOnlyAtOnce = 0;
    double decodeScaleAtOnce = 0;
    double decodeOnlyInTurn = 0;
    double decodeScaleInTurn = 0;
    // The same decoders and scalers in real time: a thread a stream, and the
    // streams shared by a thread a core.
    double decodeScaleThreadEach = 0;
    double decodeScaleThreadPerCore = 0;
    int threadsPerCore = 0;
    int atOnce = 1;
};

// The anchors of `video` over `seconds`, per picture at `frameRate`; the
// side by side and in turn ones only when atOnce > 1.
FfmpegAnchors measureFfmpegAnchors(const CBenchVideo &video, int seconds, QSize window, int frameRate, int atOnce);

void printCosts(const char *what, double perPicture, const FfmpegAnchors &anchors, QSize window, int frameRate);
