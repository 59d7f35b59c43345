#pragma once

// Namespaces of the ONVIF services and the WS-* specifications they build on.
namespace onvif::ns {

inline constexpr const char *Soap12 = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr const char *Device = "http://www.onvif.org/ver10/device/wsdl";
inline constexpr const char *Media = "http://www.onvif.org/ver10/media/wsdl";
inline constexpr const char *Ptz = "http://www.onvif.org/ver20/ptz/wsdl";
inline constexpr const char *Schema = "http://www.onvif.org/ver10/schema";
inline constexpr const char *Network = "http://www.onvif.org/ver10/network/wsdl";
inline constexpr const char *Wsse =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline constexpr const char *Wsu =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
inline constexpr const char *PasswordDigest =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";
inline constexpr const char *Base64Binary =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary";
inline constexpr const char *Discovery = "http://schemas.xmlsoap.org/ws/2005/04/discovery";
inline constexpr const char *Addressing = "http://schemas.xmlsoap.org/ws/2004/08/addressing";
inline constexpr const char *DiscoveryTarget = "urn:schemas-xmlsoap-org:ws:2005:04:discovery";

} // namespace onvif::ns
