#include "CPlaybackRecordTime.h"

#include "CGlobalLogic.h"
#include "CTimePanel.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QGridLayout>

namespace {
QDateTime localTime(int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}

QString rowText(const Tavrin_RecordInfo &record)
{
    Tavrin_DeviceInfo device;
    CGlobalLogic::Instance()->getDeviceInfo(record.DeviceID, &device);
    return QStringLiteral("%1-%2").arg(fieldText(device.Name)).arg(record.Channel + 1);
}

int pause(int window) { return CGlobalLogic::Instance()->pausePlayback(window); }
int stop(int window) { return CGlobalLogic::Instance()->stopPlayback(window); }
int preFrame(int window) { return CGlobalLogic::Instance()->playbackPreFrame(window); }
int nextFrame(int window) { return CGlobalLogic::Instance()->playbackNextFrame(window); }
int fast(int window) { return CGlobalLogic::Instance()->fastPlayback(window); }
int slow(int window) { return CGlobalLogic::Instance()->slowPlayback(window); }
}

CPlaybackRecordTime::CPlaybackRecordTime(int firstWindow, QWidget *parent)
    : CPlaybackRecordBase(firstWindow, parent), m_timePanel(new CTimePanel(nullptr))
{
    m_timePanel->setObjectName(QStringLiteral("TimePanel"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_timePanel);
    connect(m_timePanel, &CTimePanel::currentTimeChanged, this, &CPlaybackRecordTime::onSeekTime);
    connect(m_timePanel, &CTimePanel::currentRowChanged, this, &CPlaybackRecordTime::currentItemChanged);
}

QColor CPlaybackRecordTime::recordColour(int recordType)
{
    switch (recordType) {
    case 1: return getSkinColor(SkinColor_RecordIOAlarm);
    case 2: return getSkinColor(SkinColor_RecordMotion);
    case 3: return getSkinColor(SkinColor_RecordRegular);
    case 4: return getSkinColor(SkinColor_RecordMannal);
    case 5: return getSkinColor(SkinColor_RecordKey);
    case 6: return getSkinColor(SkinColor_RecordCustom);
    default: return getSkinColor(SkinColor_RecordMannal);
    }
}

QString CPlaybackRecordTime::channelKey(const Tavrin_RecordInfo &record)
{
    return QStringLiteral("%1-%2").arg(record.DeviceID).arg(record.Channel);
}

QString CPlaybackRecordTime::beginKey(const QDateTime &begin)
{
    return begin.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QList<Tavrin_RecordInfo> CPlaybackRecordTime::rowRecords(int row) const
{
    return row >= 0 && row < MaxRows ? m_rows[row].values() : QList<Tavrin_RecordInfo>();
}

void CPlaybackRecordTime::onClearRecordList()
{
    for (auto &records : m_rows)
        records.clear();
    m_timePanel->clear();
    m_rowOfChannel.clear();
    m_earliestBegin = QDateTime();
    m_shownDay = QDate();
    m_lastRow = -1;
}

int CPlaybackRecordTime::rowFor(const Tavrin_RecordInfo &record)
{
    // Answers of several channels interleave: each record goes to its own channel's row.
    const QString key = channelKey(record);
    const auto found = m_rowOfChannel.constFind(key);
    if (found != m_rowOfChannel.constEnd())
        return found.value();
    if (m_lastRow + 1 >= MaxRows)
        return -1;
    m_rowOfChannel.insert(key, ++m_lastRow);
    return m_lastRow;
}

void CPlaybackRecordTime::onRecordSearched(long, long, Tavrin_RecordInfo record, int result)
{
    if (result < 0)
        return;
    const int row = rowFor(record);
    if (row < 0)
        return;
    const QDateTime begin = localTime(record.Begin);
    QDateTime end = localTime(record.End);
    if (end.date() != begin.date())
        end = QDateTime(begin.date(), QTime(23, 59, 59));
    m_rows[row].insert(beginKey(begin), record);
    showOnRow(row, record, begin, end, recordColour(record.RecordType));
}

void CPlaybackRecordTime::showOnRow(int row, const Tavrin_RecordInfo &record, const QDateTime &begin,
                                    const QDateTime &end, const QColor &colour)
{
    if (!m_shownDay.isValid()) {
        m_timePanel->setDate(begin.date());
        m_shownDay = begin.date();
    }
    while (m_timePanel->rowCount() <= row)
        m_timePanel->addRow(QString());
    m_timePanel->setRowText(row, rowText(record));
    m_timePanel->addTime(row, begin, end, colour);
    if (!m_earliestBegin.isValid() || m_earliestBegin > begin)
        m_earliestBegin = begin;
    m_timePanel->setCurrentTime(row, m_earliestBegin);
}

QList<int> CPlaybackRecordTime::handledRows(int row) const
{
    QList<int> rows;
    if (m_syncPlay) {
        for (int i = 0; i <= m_lastRow; ++i)
            rows << i;
    } else if (hasRow(row)) {
        rows << row;
    }
    return rows;
}

void CPlaybackRecordTime::onSeekTime(int row, QDateTime moment)
{
    if (!moment.isValid())
        return;
    const qint64 at = moment.toSecsSinceEpoch();
    for (int i : handledRows(row)) {
        if (m_rows[i].isEmpty() || at < m_rows[i].first().Begin)
            continue;
        QList<Tavrin_RecordInfo> records;
        for (const Tavrin_RecordInfo &record : std::as_const(m_rows[i]))
            if (record.End > at)
                records << record;
        if (!records.isEmpty())
            emit playRecords(i, records, moment);
    }
}

void CPlaybackRecordTime::onChangeCurrentItem(int row)
{
    m_timePanel->setCurrentRow(row);
}

void CPlaybackRecordTime::setItemCurrentTime(int row, QDateTime moment)
{
    m_timePanel->setCurrentTime(row, moment);
}

void CPlaybackRecordTime::onPlayRecord(int index)
{
    if (m_syncPlay) {
        for (int i = 0; i <= m_lastRow; ++i)
            if (!m_rows[i].isEmpty())
                emit playRecords(i, m_rows[i].values(), QDateTime());
        return;
    }
    if (!hasRow(index))
        return;
    if (m_rows[index].isEmpty())
        FancyMessageBox::showMessage(tr("This channel has not record!"));
    else
        emit playRecords(index, m_rows[index].values(), QDateTime());
}

void CPlaybackRecordTime::onPlayRecordsDirect(int row, QList<Tavrin_RecordInfo> records)
{
    if (records.isEmpty() || row < 0 || row >= MaxRows)
        return;
    const Tavrin_RecordInfo &record = records.first();
    m_rows[row].clear();
    m_timePanel->clear(row);
    m_earliestBegin = QDateTime();
    m_shownDay = QDate();
    for (auto it = m_rowOfChannel.begin(); it != m_rowOfChannel.end();)
        it = it.value() == row ? m_rowOfChannel.erase(it) : std::next(it);
    m_rowOfChannel.insert(channelKey(record), row);
    const QDateTime begin = localTime(record.Begin);
    m_rows[row].insert(beginKey(begin), record);
    const int type = record.RecordType;
    const QColor colour = type >= 1 && type <= 5 ? recordColour(type) : getSkinColor(SkinColor_RecordMannal);
    showOnRow(row, record, begin, localTime(record.End), colour);
}

void CPlaybackRecordTime::onSynPlayStateChanged(int state)
{
    m_syncPlay = state;
}

void CPlaybackRecordTime::forRows(int window, int (*operation)(int))
{
    if (!m_syncPlay) {
        operation(window);
        return;
    }
    for (int i = 0; i <= m_lastRow; ++i)
        operation(firstWindow() + i);
}

void CPlaybackRecordTime::onPlayOrPause(int index)
{
    forRows(firstWindow() + index, pause);
}

void CPlaybackRecordTime::StopPlayback(int window)
{
    forRows(window, stop);
}

void CPlaybackRecordTime::onPreFrame(int window)
{
    forRows(window, preFrame);
}

void CPlaybackRecordTime::onNextFrame(int window)
{
    forRows(window, nextFrame);
}

void CPlaybackRecordTime::onPlaybackFasted(int index)
{
    if (m_syncPlay || hasRow(index))
        forRows(firstWindow() + index, fast);
}

void CPlaybackRecordTime::onPlaybackSlowed(int index)
{
    if (m_syncPlay || hasRow(index))
        forRows(firstWindow() + index, slow);
}
