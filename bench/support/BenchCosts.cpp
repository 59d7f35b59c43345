#include "BenchCosts.h"

#include <QString>
#include <cstdio>

void printCosts(const char *what, double perPicture, double decodeOnly, double decodeScale, QSize window,
                int frameRate)
{
    const QString scaled = QStringLiteral("ffmpeg ... -vf scale=%1:%2 -pix_fmt bgra").arg(window.width()).arg(window.height());
    std::printf("%-46s %11s %13s %7s\n", "CPU", "ms/picture", "% core/stream", "ratio");
    std::printf("%-46s %11.3f %13.2f\n", what, 1000 * perPicture, 100 * perPicture * frameRate);
    std::printf("%-46s %11.3f %13.2f %7.2f\n", "ffmpeg -threads 1 -f null (decode only)", 1000 * decodeOnly,
                100 * decodeOnly * frameRate, perPicture / decodeOnly);
    std::printf("%-46s %11.3f %13.2f %7.2f\n", qPrintable(scaled), 1000 * decodeScale, 100 * decodeScale * frameRate,
                perPicture / decodeScale);
}
