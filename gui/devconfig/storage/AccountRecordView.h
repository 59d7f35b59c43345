#pragma once

#include "SetwrightRecords.h"

#include <QByteArray>
#include <QString>

// Bounded reading of the device's account record (_USER_MANAGE_INFO): the
// counts are used only up to the record's capacities, texts stop at their
// NUL or the end of their 32-byte field, and an index outside a list reads
// as empty. The account page and its dialogs read the record only here.
class AccountRecordView
{
public:
    explicit AccountRecordView(const QByteArray &record) : m_record(record) {}

    int authorityCount() const;
    QString authority(int index) const;

    int groupCount() const;
    QString groupName(int group) const;
    QString groupMemo(int group) const;
    int groupAuthorityCount(int group) const;
    QString groupAuthority(int group, int index) const;
    // The group's whole record (_USER_GROUP_INFO); empty outside the list.
    QByteArray groupRecord(int group) const;
    int findGroup(const QString &name) const;

    int userCount() const;
    QString userName(int user) const;
    QString userGroup(int user) const;
    QString userMemo(int user) const;
    int userAuthorityCount(int user) const;
    QString userAuthority(int user, int index) const;
    bool userHolds(int user, const QString &authority) const;
    quint8 userReserved(int user) const;
    quint8 userSharable(int user) const;
    // The user's whole record (_USER_INFO); empty outside the list.
    QByteArray userRecord(int user) const;
    int findUser(const QString &name) const;

private:
    int count(int offset, int capacity) const;
    QString text(int offset) const;

    const QByteArray &m_record;
};

// Writing the request records: texts as 8-bit local text cut to 31 bytes at
// a character boundary and terminated, so a long text never runs into the
// next field.
namespace AccountRequest {
void setText(QByteArray &request, int offset, const QString &text);
void setInt(QByteArray &request, int offset, qint32 value);
// Zeroes a password field once the request has been handed on.
void clearField(QByteArray &request, int offset);
} // namespace AccountRequest
