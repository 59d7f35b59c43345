#include "OnvifRequests.h"

#include "OnvifNamespaces.h"
#include "OnvifXml.h"

namespace onvif::request {

namespace {

QByteArray element(const char *prefix, const char *name, const char *ns, const QByteArray &children)
{
    const QByteArray tag = QByteArray(prefix) + ':' + name;
    return '<' + tag + " xmlns:" + prefix + "=\"" + ns + "\">" + children + "</" + tag + '>';
}

QByteArray device(const char *name, const QByteArray &children = {})
{
    return element("tds", name, ns::Device, children);
}

QByteArray media(const char *name, const QByteArray &children = {})
{
    return element("trt", name, ns::Media, children);
}

QByteArray ptz(const char *name, const QByteArray &children)
{
    return element("tptz", name, ns::Ptz, children);
}

QByteArray text(const char *tag, const QString &value)
{
    return QByteArray("<") + tag + '>' + xmlEscape(value) + "</" + tag + '>';
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 4);
}

} // namespace

QByteArray getSystemDateAndTime() { return device("GetSystemDateAndTime"); }
QByteArray getDeviceInformation() { return device("GetDeviceInformation"); }
QByteArray getCapabilities() { return device("GetCapabilities", "<tds:Category>All</tds:Category>"); }
QByteArray getNetworkInterfaces() { return device("GetNetworkInterfaces"); }
QByteArray systemReboot() { return device("SystemReboot"); }
QByteArray getProfiles() { return media("GetProfiles"); }

QByteArray setSystemDateAndTime(const QDateTime &utc)
{
    const QDateTime t = utc.toUTC();
    const QByteArray when = "<tds:UTCDateTime><tt:Time><tt:Hour>" + QByteArray::number(t.time().hour())
                            + "</tt:Hour><tt:Minute>" + QByteArray::number(t.time().minute())
                            + "</tt:Minute><tt:Second>" + QByteArray::number(t.time().second())
                            + "</tt:Second></tt:Time><tt:Date><tt:Year>" + QByteArray::number(t.date().year())
                            + "</tt:Year><tt:Month>" + QByteArray::number(t.date().month())
                            + "</tt:Month><tt:Day>" + QByteArray::number(t.date().day())
                            + "</tt:Day></tt:Date></tds:UTCDateTime>";
    return device("SetSystemDateAndTime",
                  "<tds:DateTimeType>Manual</tds:DateTimeType><tds:DaylightSavings>false</tds:DaylightSavings>"
                      + when);
}

QByteArray getStreamUri(const QString &profileToken)
{
    return media("GetStreamUri", "<trt:StreamSetup><tt:Stream>RTP-Unicast</tt:Stream><tt:Transport>"
                                 "<tt:Protocol>RTSP</tt:Protocol></tt:Transport></trt:StreamSetup>"
                                     + text("trt:ProfileToken", profileToken));
}

QByteArray continuousMove(const QString &profileToken, double pan, double tilt, double zoom, bool withZoom,
                          int timeoutSeconds)
{
    const QByteArray zoomVelocity = withZoom ? "<tt:Zoom x=\"" + number(zoom) + "\"/>" : QByteArray();
    return ptz("ContinuousMove", text("tptz:ProfileToken", profileToken) + "<tptz:Velocity><tt:PanTilt x=\""
                                     + number(pan) + "\" y=\"" + number(tilt) + "\"/>" + zoomVelocity
                                     + "</tptz:Velocity>" + "<tptz:Timeout>PT" + QByteArray::number(timeoutSeconds)
                                     + "S</tptz:Timeout>");
}

QByteArray stop(const QString &profileToken)
{
    return ptz("Stop", text("tptz:ProfileToken", profileToken)
                           + "<tptz:PanTilt>true</tptz:PanTilt><tptz:Zoom>true</tptz:Zoom>");
}

QByteArray gotoPreset(const QString &profileToken, const QString &presetToken)
{
    return ptz("GotoPreset", text("tptz:ProfileToken", profileToken) + text("tptz:PresetToken", presetToken));
}

QByteArray setPreset(const QString &profileToken, const QString &presetName, const QString &presetToken)
{
    const QByteArray token = presetToken.isEmpty() ? QByteArray() : text("tptz:PresetToken", presetToken);
    return ptz("SetPreset", text("tptz:ProfileToken", profileToken) + text("tptz:PresetName", presetName) + token);
}

QByteArray getPresets(const QString &profileToken)
{
    return ptz("GetPresets", text("tptz:ProfileToken", profileToken));
}

QByteArray removePreset(const QString &profileToken, const QString &presetToken)
{
    return ptz("RemovePreset", text("tptz:ProfileToken", profileToken) + text("tptz:PresetToken", presetToken));
}

QByteArray probe(const QString &messageId, const char *type)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<s:Envelope xmlns:s=\"") + ns::Soap12
           + "\" xmlns:a=\"" + ns::Addressing + "\" xmlns:d=\"" + ns::Discovery + "\" xmlns:dn=\"" + ns::Network
           + "\" xmlns:tds=\"" + ns::Device + "\"><s:Header><a:Action s:mustUnderstand=\"1\">" + ns::Discovery
           + "/Probe</a:Action><a:MessageID>" + xmlEscape(messageId) + "</a:MessageID><a:To s:mustUnderstand=\"1\">"
           + ns::DiscoveryTarget + "</a:To></s:Header><s:Body><d:Probe><d:Types>" + type
           + "</d:Types></d:Probe></s:Body></s:Envelope>";
}

} // namespace onvif::request
