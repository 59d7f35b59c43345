#include "OnvifChannels.h"

namespace onvif {

namespace {

qint64 area(const MediaProfile &profile)
{
    return qint64(profile.width) * profile.height;
}

} // namespace

bool isDecodable(const MediaProfile &profile)
{
    const QString encoding = profile.encoding.toUpper();
    return encoding == QLatin1String("H264") || encoding == QLatin1String("H265")
           || encoding == QLatin1String("HEVC");
}

QList<VideoChannel> videoChannels(const QList<MediaProfile> &profiles)
{
    QList<VideoChannel> channels;
    for (const MediaProfile &profile : profiles) {
        if (!isDecodable(profile))
            continue;
        auto it = std::find_if(channels.begin(), channels.end(),
                               [&](const VideoChannel &c) { return c.sourceToken == profile.sourceToken; });
        if (it == channels.end()) {
            channels.append({profile.sourceToken, profile, profile});
            continue;
        }
        if (area(profile) > area(it->main))
            it->main = profile;
        if (area(profile) < area(it->sub))
            it->sub = profile;
    }
    return channels;
}

} // namespace onvif
