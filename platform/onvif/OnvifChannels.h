#pragma once

#include "OnvifReplies.h"

#include <QList>

namespace onvif {

// A channel of an ONVIF device is one video source. Cameras offer several
// profiles per source (main, sub, MJPEG, metadata only); the channel plays
// the source's H.264/H.265 profile of the largest picture as its main
// stream and that of the smallest as its sub stream.
struct VideoChannel
{
    QString sourceToken;
    MediaProfile main;
    MediaProfile sub;
};

bool isDecodable(const MediaProfile &profile);
// Channels in the order their sources first appear among the profiles;
// profiles of other encodings, and those without video, are left out.
QList<VideoChannel> videoChannels(const QList<MediaProfile> &profiles);

} // namespace onvif
