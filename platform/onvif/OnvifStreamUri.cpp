#include "OnvifStreamUri.h"

namespace onvif {

bool isStreamScheme(const QUrl &uri)
{
    const QString scheme = uri.scheme().toLower();
    return (scheme == QLatin1String("rtsp") || scheme == QLatin1String("rtsps")) && !uri.host().isEmpty();
}

QString refusedStreamSchemeText()
{
    return QStringLiteral("the device gave a stream address that is not rtsp:// or rtsps://; it is not opened");
}

QUrl onAddedService(const QUrl &reported, const QUrl &added)
{
    if (!reported.isValid() || reported.host().isEmpty())
        return added;
    QUrl url = reported;
    url.setScheme(added.scheme());
    url.setHost(added.host());
    url.setPort(added.port());
    return url;
}

QUrl onAddedHost(const QUrl &reported, const QUrl &added)
{
    QUrl url = reported;
    if (!url.host().isEmpty())
        url.setHost(added.host());
    return url;
}

QString withCredentials(const QUrl &uri, const QString &user, const QString &password)
{
    QUrl url = uri;
    if (!user.isEmpty()) {
        // FFmpeg splits the user information at the first ':' and decodes
        // each part, so both are encoded with nothing left as it stands.
        const QByteArray encodedUser = QUrl::toPercentEncoding(user);
        const QByteArray encodedPassword = QUrl::toPercentEncoding(password);
        url.setUserInfo(QString::fromLatin1(encodedUser + ':' + encodedPassword), QUrl::StrictMode);
    }
    return url.toString(QUrl::FullyEncoded);
}

} // namespace onvif
