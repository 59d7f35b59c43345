#pragma once

// The horizontal geometry the hour scale and the day bars share, so that the
// scale's hour marks stand over the bars' hour lines: a margin at each side,
// and a fraction of the day placed in integers, product first.
namespace PeriodGeometry {

constexpr int kMargin = 6;
constexpr int kSecondsPerDay = 86400;

// x of part/whole of the day in a widget of the given width.
inline int xOf(int width, long long part, long long whole)
{
    return kMargin + int((width - 2 * kMargin) * part / whole);
}

} // namespace PeriodGeometry
