#pragma once

#include <QString>

class QLineEdit;

// The port check that the TCP/IP and the RTSP page run on their own copy of
// the common network record before they save: no port may be one the
// device keeps for itself, and no two ports may be equal.
namespace NetPortCheck {

// Empty when the ports agree; otherwise the message to show, with the port
// names translated in the page's context.
QString conflict(const char *record, int length, const char *context);

// The live range rule of a port field: a text below 1 (empty and
// unreadable included) becomes "1", one above 65535 becomes "65535".
void clampField(QLineEdit *field, const QString &text);

constexpr int kMaxPort = 65535;

} // namespace NetPortCheck
