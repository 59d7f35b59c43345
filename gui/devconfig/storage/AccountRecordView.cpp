#include "AccountRecordView.h"

#include "RecordField.h"

#include <algorithm>
#include <cstring>

namespace A = AccountRecord;

int AccountRecordView::count(int offset, int capacity) const
{
    return std::clamp(int(RecordField::int32At(m_record, offset)), 0, capacity);
}

QString AccountRecordView::text(int offset) const
{
    return RecordField::textAt(m_record.constData(), int(m_record.size()), offset, A::kTextSize,
                               TextField::Encoding::Local8Bit);
}

int AccountRecordView::authorityCount() const
{
    return count(A::kAuthorityCount, A::kMaxAuthorities);
}

QString AccountRecordView::authority(int index) const
{
    return index >= 0 && index < authorityCount() ? text(A::kAuthorityList + index * A::kTextSize) : QString();
}

int AccountRecordView::groupCount() const
{
    return count(A::kGroupCount, A::kMaxGroups);
}

QString AccountRecordView::groupName(int group) const
{
    return group >= 0 && group < groupCount() ? text(A::groupAt(group) + A::kGroupName) : QString();
}

QString AccountRecordView::groupMemo(int group) const
{
    return group >= 0 && group < groupCount() ? text(A::groupAt(group) + A::kGroupMemo) : QString();
}

int AccountRecordView::groupAuthorityCount(int group) const
{
    return group >= 0 && group < groupCount() ? count(A::groupAt(group) + A::kGroupAuthorityCount, A::kMaxAuthorities)
                                              : 0;
}

QString AccountRecordView::groupAuthority(int group, int index) const
{
    if (index < 0 || index >= groupAuthorityCount(group))
        return QString();
    return text(A::groupAt(group) + A::kGroupAuthorities + index * A::kTextSize);
}

QByteArray AccountRecordView::groupRecord(int group) const
{
    return group >= 0 && group < groupCount() ? m_record.mid(A::groupAt(group), A::kGroupSize) : QByteArray();
}

int AccountRecordView::findGroup(const QString &name) const
{
    for (int g = 0; g < groupCount(); ++g)
        if (groupName(g) == name)
            return g;
    return -1;
}

int AccountRecordView::userCount() const
{
    return count(A::kUserCount, A::kMaxUsers);
}

QString AccountRecordView::userName(int user) const
{
    return user >= 0 && user < userCount() ? text(A::userAt(user) + A::kUserName) : QString();
}

QString AccountRecordView::userGroup(int user) const
{
    return user >= 0 && user < userCount() ? text(A::userAt(user) + A::kUserGroupName) : QString();
}

QString AccountRecordView::userMemo(int user) const
{
    return user >= 0 && user < userCount() ? text(A::userAt(user) + A::kUserMemo) : QString();
}

int AccountRecordView::userAuthorityCount(int user) const
{
    return user >= 0 && user < userCount() ? count(A::userAt(user) + A::kUserAuthorityCount, A::kMaxAuthorities) : 0;
}

QString AccountRecordView::userAuthority(int user, int index) const
{
    if (index < 0 || index >= userAuthorityCount(user))
        return QString();
    return text(A::userAt(user) + A::kUserAuthorities + index * A::kTextSize);
}

bool AccountRecordView::userHolds(int user, const QString &authority) const
{
    for (int l = 0; l < userAuthorityCount(user); ++l)
        if (userAuthority(user, l) == authority)
            return true;
    return false;
}

quint8 AccountRecordView::userReserved(int user) const
{
    return user >= 0 && user < userCount() ? RecordField::byteAt(m_record, A::userAt(user) + A::kUserReserved) : 0;
}

quint8 AccountRecordView::userSharable(int user) const
{
    return user >= 0 && user < userCount() ? RecordField::byteAt(m_record, A::userAt(user) + A::kUserSharable) : 0;
}

QByteArray AccountRecordView::userRecord(int user) const
{
    return user >= 0 && user < userCount() ? m_record.mid(A::userAt(user), A::kUserSize) : QByteArray();
}

int AccountRecordView::findUser(const QString &name) const
{
    for (int u = 0; u < userCount(); ++u)
        if (userName(u) == name)
            return u;
    return -1;
}

namespace AccountRequest {

void setText(QByteArray &request, int offset, const QString &text)
{
    RecordField::setTextAt(request.data(), int(request.size()), offset, A::kTextSize, text, TextField::Tail::Zeroed);
}

void setInt(QByteArray &request, int offset, qint32 value)
{
    RecordField::setInt32At(request, offset, value);
}

void clearField(QByteArray &request, int offset)
{
    if (RecordField::fits(request.size(), offset, A::kTextSize))
        std::memset(request.data() + offset, 0, A::kTextSize);
}

} // namespace AccountRequest
