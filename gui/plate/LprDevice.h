#pragma once

#include "LprFunction.h"

#include <QByteArray>
#include <cstddef>

// The camera a plate page works on, and the page's side of the device
// functions: requests go through the configuration transport (which tests
// replace), and answers of the gateway's by-function signals are taken only
// when they are the page's own. The gateway raises one signal per function
// for every camera, so without this test a page would toast and refill from
// another camera's answer.
class LprDevice
{
public:
    void set(long device, int channel);
    long id() const { return m_device; }
    int channel() const { return m_channel; }

    // A read or write of the function with the page's record, no sub-command,
    // count or text. The immediate result only says the request was queued;
    // the outcome arrives as the function's result signal.
    void read(LprFunction function, void *record) const;
    void write(LprFunction function, void *record) const;
    // A list operation (LPRBlackWhiteImportExportConfig, always a read):
    // block may be null, text is the path in the local 8-bit encoding. A text
    // longer than kLprRequestTextMax bytes is not sent: returns false.
    bool listRequest(int subCommand, void *block, int count, const QByteArray &text) const;
    static bool fitsRequestText(const QByteArray &text) { return text.size() <= kLprRequestTextMax; }

    // Whether an answer names this camera: its device, its channel and the
    // function.
    bool owns(long device, int channel, int function, LprFunction expected) const;
    // A list answer carries the request's sub-command where other answers
    // carry the channel: the device, the function and that sub-command.
    bool ownsListAnswer(long device, int subCommand, int function, int expectedSubCommand) const;

    // Success is a result above 0.
    static bool succeeded(int result) { return result > 0; }
    // Copies a successful answer's record bytes into the page's own record
    // (on the GUI thread: the signal owns its bytes). An answer that does not
    // hold exactly one record is not taken, since a part-copy would leave the
    // record half old, half new; the caller reports it as a failed read.
    static bool takeRecord(void *record, size_t size, int result, const QByteArray &bytes);
    template <typename Record>
    static bool takeRecord(Record &record, int result, const QByteArray &bytes)
    {
        return takeRecord(&record, sizeof record, result, bytes);
    }

private:
    long m_device = 0;
    int m_channel = 0;
};
