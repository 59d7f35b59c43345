#pragma once

// What the plate page tests share: a transport that captures every
// by-function request with the bytes of its record as they stood when the
// page called, answers fed through the gateway's host callback as the core
// library delivers them, and the toast the operator sees.
#include "CDeviceConfigTransport.h"
#include "CGlobalLogic.h"
#include "FancyMessageBox.h"
#include "RecordBytes.h"
#include "LprFunction.h"
#include "SetwrightRecords.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QList>
#include <QWidget>
#include <cstring>

namespace PlateTest {

// The size of each function's record, as the pages pass it; a list request
// carries a block only for the editor's seek.
inline int recordSize(int function, bool hasRecord)
{
    if (!hasRecord)
        return 0;
    switch (function) {
    case 0: return 4;
    case 1: return 1;
    case 3: return int(sizeof(LPRLedSetConfig));
    case 4: return 4;
    case 5: return int(sizeof(LPRBlackWhiteListMode));
    case 6: return int(sizeof(LPRAutoControlGateConfig));
    case 7: return LPR_PLATE_LIST_BLOCK_SIZE;
    case 8: return 8;
    case 10: return int(sizeof(LPREntryExitSetConfig));
    case 11: return 8;
    case 12: return int(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO));
    default: return 0;
    }
}

// A read answer: class 4, subtype 8; value2 the channel (the sub-command for
// the list function), value4/value5 the record, value6 the result.
inline void answerRead(long device, int channel, LprFunction function, const QByteArray &record, int result)
{
    CGlobalLogic::clientCallback(4, 8, int(device), channel, lprFunctionId(function),
                                 reinterpret_cast<intptr_t>(record.constData()), record.size(), result,
                                 CGlobalLogic::Instance());
}

// A write answer: class 4, subtype 9.
inline void answerWrite(long device, int channel, LprFunction function, int result)
{
    CGlobalLogic::clientCallback(4, 9, int(device), channel, lprFunctionId(function), 0, 0, result,
                                 CGlobalLogic::Instance());
}

inline QString toast() { return FancyMessageBox::Instance()->text(); }
inline void clearToast() { FancyMessageBox::Instance()->setText(QString()); }

// A child of the page by its object name; the test fails on a missing one.
template <typename T = QWidget>
T *child(const QWidget *page, const char *name)
{
    T *found = page->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

inline void click(const QWidget *page, const char *name) { child<QAbstractButton>(page, name)->click(); }

} // namespace PlateTest

class PlateTransport : public CDeviceConfigTransport
{
public:
    struct Request
    {
        bool write;
        long device;
        int channel;
        int function;
        int subCommand;
        int count;
        QByteArray record; // empty when the page passed no record
        bool hasText;
        QByteArray text;
    };

    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(LprFunction function) const
    {
        QList<Request> found;
        for (const Request &request : m_requests)
            if (request.function == lprFunctionId(function))
                found << request;
        return found;
    }
    Request last() const { return m_requests.isEmpty() ? Request{} : m_requests.last(); }
    void clear() { m_requests.clear(); }

    int getDeviceConfigByFunction(long device, int channel, int function, void *record, int subCommand, int count,
                                  const char *text) override
    {
        capture(false, device, channel, function, record, subCommand, count, text);
        return 1;
    }
    int setDeviceConfigByFunction(long device, int channel, int function, void *record, int subCommand, int count,
                                  const char *text) override
    {
        capture(true, device, channel, function, record, subCommand, count, text);
        return 1;
    }

private:
    void capture(bool write, long device, int channel, int function, void *record, int subCommand, int count,
                 const char *text)
    {
        const int size = PlateTest::recordSize(function, record != nullptr);
        m_requests.append({write, device, channel, function, subCommand, count,
                           QByteArray(static_cast<const char *>(record), size), text != nullptr,
                           text ? QByteArray(text) : QByteArray()});
    }

    QList<Request> m_requests;
};
