#pragma once

namespace devsim {
class CVideoLoop;
}

// CPU seconds `ffmpeg -threads 1 -f null` needs to decode that many frames of
// the simulator's loop as an elementary stream, ffmpeg's start-up taken out
// (a run on the first picture alone is subtracted).
double ffmpegDecodeSeconds(const devsim::CVideoLoop &loop, int frames);
