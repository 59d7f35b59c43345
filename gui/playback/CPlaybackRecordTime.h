#pragma once

#include "CPlaybackRecordBase.h"
#include "GatewayMetaTypes.h"
#include "TavrinTypes.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QStringList>

class CTimePanel;

// The time-mode record panel: search results on the time line, one row per
// device channel (row r is playback window firstWindow() + r). A click on
// the time line plays the row, or every row in sync play, from that moment.
class CPlaybackRecordTime : public CPlaybackRecordBase
{
    Q_OBJECT
public:
    static constexpr int MaxRows = 16;

    CPlaybackRecordTime(int firstWindow, QWidget *parent);

    CTimePanel *timePanel() const { return m_timePanel; }
    int lastRow() const { return m_lastRow; }
    // The records of a row in begin order.
    QList<Tavrin_RecordInfo> rowRecords(int row) const;
    static QColor recordColour(int recordType);

signals:
    void playRecords(int row, QList<Tavrin_RecordInfo> records, QDateTime start);
    void currentItemChanged(int row);

public slots:
    void onClearRecordList();
    void onRecordSearched(long deviceId, long channel, Tavrin_RecordInfo record, int result);
    void onSeekTime(int row, QDateTime moment);
    void onChangeCurrentItem(int row);
    void setItemCurrentTime(int row, QDateTime moment);
    void onPlayRecord(int index) override;
    void onPlayRecordsDirect(int row, QList<Tavrin_RecordInfo> records);
    void onSynPlayStateChanged(int state);
    void onRecordTypeSearch(int type) { Q_UNUSED(type); }
    void onPlayOrPause(int index) override;
    void StopPlayback(int window) override;
    void onPreFrame(int window) override;
    void onNextFrame(int window) override;
    void onPlaybackFasted(int index) override;
    void onPlaybackSlowed(int index) override;

private:
    static QString channelKey(const Tavrin_RecordInfo &record);
    static QString beginKey(const QDateTime &begin);
    bool hasRow(int row) const { return row >= 0 && row <= m_lastRow; }
    // The row of the record's channel: its own, or a new one while fewer than
    // 16 are in use; -1 when the record cannot be placed.
    int rowFor(const Tavrin_RecordInfo &record);
    void showOnRow(int row, const Tavrin_RecordInfo &record, const QDateTime &begin, const QDateTime &end,
                   const QColor &colour);
    QList<int> handledRows(int row) const;
    // Calls the gateway operation on the row's window, or on every row's in sync play.
    void forRows(int window, int (*operation)(int window));

    CTimePanel *m_timePanel;
    QMap<QString, Tavrin_RecordInfo> m_rows[MaxRows];
    QHash<QString, int> m_rowOfChannel;
    QDate m_shownDay;
    int m_syncPlay = 0;
    int m_lastRow = -1;
    QDateTime m_earliestBegin;
};
