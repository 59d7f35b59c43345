#pragma once

#include <QSet>
#include <QWidget>

// Counts the pictures the player puts straight into X windows, beside the
// paints Qt delivers: the benchmark's own view of what reached the windows,
// taken where the requests leave for the X server (this program's
// xcb_shm_put_image and its checked form stand in front of libxcb's and hand
// every request on).
// GUI thread only.
class BenchXPuts
{
public:
    // Counts the pictures put into these windows from now on, none before.
    static void watch(const QSet<WId> &windows);
    static long counted();
};
