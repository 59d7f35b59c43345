#pragma once

#include <QSet>
#include <QSize>
#include <QString>
#include <QtGlobal>

class CBenchVideo;

// Memory as the kernel counts it: the proportional set size (PSS: private
// pages whole, shared pages divided among the processes that map them) of
// this process or another, from /proc; 0 when it cannot be read.
qint64 pssBytes(qint64 pid = 0);
// The shared libraries this process maps, from /proc/self/smaps.
QSet<QString> mappedLibraries();
// The PSS of this process's mappings of libraries that are not in `known`:
// what the libraries loaded since then cost, in bytes.
qint64 pssOfLibrariesOutside(const QSet<QString> &known);
// The same, with their private pages (clean and dirty): what this process
// alone pays for them, whoever else maps them.
struct LibraryMemory
{
    qint64 pss = 0;
    qint64 privateBytes = 0;
};
LibraryMemory memoryOfLibrariesOutside(const QSet<QString> &known);
// The private pages (clean and dirty) of this process or another: unlike
// the PSS, they do not move with what other processes map.
qint64 privateBytes(qint64 pid = 0);
// The threads of this process or another, from /proc; 0 when unknown.
int threadCount(qint64 pid = 0);

// One ffmpeg process doing a live view's decoding and scaling: `streams`
// inputs of the video at its own rate (-re, one decoding thread each, looped),
// each scaled to `window` (fast bilinear, BGRA) into an output of its own that
// is thrown away. The PSS that each stream adds, in bytes: that of `streams`
// inputs less that of one, taken after `seconds` of playing, over
// streams - 1. 0 when ffmpeg does not run.
qint64 ffmpegPssPerStream(const CBenchVideo &video, int streams, QSize window, int seconds);
