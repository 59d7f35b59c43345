#pragma once

#include "CPlaybackRecordBase.h"
#include "GatewayMetaTypes.h"
#include "TavrinTypes.h"

#include <QHash>
#include <QPersistentModelIndex>

#include <initializer_list>
#include <optional>

class QButtonGroup;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The file-mode record panel: one row per record file a search reports.
// From a row the operator plays a file, previews a picture, shows a file in
// its folder, and downloads a device recording whole or as a chosen span.
// Only one download of this panel runs at a time.
class CPlaybackRecordList : public CPlaybackRecordBase
{
    Q_OBJECT
public:
    // Item data roles of a row's column-0 item (the progress is also on column 5).
    enum Role {
        Role_Progress = Qt::UserRole,
        Role_Window = 54,
        Role_DeviceId = 55,
        Role_Channel = 56,
        Role_RecordType = 58,
        Role_Begin = 59,
        Role_End = 60,
        Role_FileSize = 61,
        Role_Source = 62,
        Role_FileName = 68,
        Role_LocalPath = 69,
        Role_DownloadHandle = 70,
        Role_FileState = 71,
        Role_TimeFileName = 72,
        Role_TimeState = 73,
        Role_DecoderKind = 76
    };
    enum Column { DeviceColumn, ChannelColumn, TypeColumn, BeginColumn, EndColumn, LengthColumn, OperationColumn,
                  ColumnCount };
    // Download by file: running, complete, stopped or refused.
    enum FileState { FileRunning = 1, FileComplete = 0, FileStopped = -1 };
    // Download by time: idle, running, complete.
    enum TimeState { TimeIdle = 0, TimeRunning = 1, TimeComplete = 2 };
    static constexpr int Complete = 1000;   // progress in thousandths
    static constexpr int FirstPictureType = 7;

    CPlaybackRecordList(int firstWindow, QWidget *parent);

    QTableView *tableView() const { return m_view; }
    QStandardItemModel *model() const { return m_model; }
    QToolButton *openButton(int row) const;
    QToolButton *timeButton(int row) const;
    // A download of this panel runs (by file, by time or a picture preview).
    bool isBusy() const { return m_running.has_value(); }

    Tavrin_RecordInfo recordFromItem(int row) const;
    int findRecordRow(long deviceId, int channel, const QString &fileName) const;
    bool holdsFile(const QString &fileName) const;
    QString timeDownloadIcon(int pos) const;
    // The by-time button's icon for a progress, given the chosen and the record's span.
    static QString timeDownloadIconFor(int pos, int chosenSpan, int recordSpan);

    // Texts of the "Record Type" and "Record Length" columns.
    static QString typeText(int recordType, bool localRecord);
    static QString sizeText(int kilobytes);
    static QString lengthText(qint64 seconds);

signals:
    void playAlarmRecord(Tavrin_RecordInfo record);
    void playRecords(QList<Tavrin_RecordInfo> records);
    void playbackStoped(bool stopped);
    void playbackPaused(bool paused);
    void emitSetPos(int window, int pos);
    void playPicture(QString path);

public slots:
    void onRecordSearched(long deviceId, long channel, Tavrin_RecordInfo record, int result);
    void onClearRecordList();
    void onIsDownloading(bool &downloading);
    void onDoubleClickedRow(const QModelIndex &index);
    void onRecordTypeSearch(int type) { Q_UNUSED(type); }
    void onGetRecordSource(int tab);
    void onOpenFile(int row);
    void onTimeDownloadBtnClicked(int row);
    void onUpdateDownloadFilesPos(long deviceId, int channel, int handle, QByteArray fileName, QByteArray path,
                                  long pos);
    void onUpdateDownloadFileState(long deviceId, int channel, QByteArray fileName, int state);
    void onDownloadByTimePosChanged(long deviceId, int channel, int ignored, QString fileName, QString recordName,
                                    long pos);
    void onDownloadByTimeState(long deviceId, int channel, QString recordName, int state);
    void onPlayOrPause(int index) override;
    void StopPlayback(int window) override;
    void onPreFrame(int window) override;
    void onNextFrame(int window) override;
    void onPlayRecord(int index) override;
    void onPlaybackFasted(int index) override;
    void onPlaybackSlowed(int index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onConversionEnded(QString source);

private:
    void createTable();
    void connectSignals();
    QStandardItem *rowItem(int row) const;
    void setRoles(QStandardItem *item, const Tavrin_RecordInfo &record);
    void addOperationButtons(int row, const Tavrin_RecordInfo &record);
    QToolButton *operationButton(const QString &icon, const QString &toolTip);
    void setButtonLook(QToolButton *button, const QString &icon, const QString &toolTip);
    void reportSearchFailure(const Tavrin_DeviceInfo &device, long channel, int result);
    void setFileProgress(int row, int pos);
    void startFileDownload(int row, Tavrin_RecordInfo record);
    void askToCancel(int row);
    void runDownloadByTimeDialog(int row);
    // Converts a finished .h264 download to AVI when the setting asks for it;
    // the row takes the new name only once the conversion has ended.
    void convertWhenAsked(int row, const QString &path, int role, const QString &newValue);
    // The row side of a download by file's end: the rows of that file that
    // did not complete offer the download again.
    void resetFileRows(const QString &fileName, int state);
    // Shows the file selected in its folder when it exists (inside the
    // download folder when insideDownloads); a toast otherwise.
    void showFileInFolder(const QString &path, bool insideDownloads);

    int m_deviceSource = 1;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QButtonGroup *m_openGroup = nullptr;
    QButtonGroup *m_timeGroup = nullptr;
    // The download that runs, kept apart from the rows: a new search clears
    // the rows while the download goes on and reports its end by the record
    // file name.
    struct RunningDownload
    {
        enum Kind { ByFile, PicturePreview, ByTime };
        Kind kind = ByFile;
        QString fileName;
        int handle = 0;       // from the progress reports
        QString localPath;    // the file being written; a preview shows it
    };
    void setRunning(RunningDownload::Kind kind, const QString &fileName);
    // Hands a picture a preview downloaded to the cell that shows it to remove.
    void claimPreviewPicture(const QString &path);
    void showPreviewPicture(const QString &path);
    // Takes the progress report of the preview that last ended; true when
    // the report was that preview's.
    bool takeEndedPreviewReport(const QString &fileName, const QString &localPath, long pos);
    static bool isCompletedDownload(const QStandardItem *item);
    // The running download of that file and one of those kinds, if any.
    RunningDownload *running(const QString &fileName, std::initializer_list<RunningDownload::Kind> kinds);
    // Ends the running download of that file and kinds; what ran, if any.
    std::optional<RunningDownload> takeRunning(const QString &fileName,
                                               std::initializer_list<RunningDownload::Kind> kinds);
    std::optional<RunningDownload> m_running;
    std::optional<RunningDownload> m_endedPreview; // until its last progress report
    int m_recordSpan = 1000;
    int m_chosenSpan = 1000;
    struct PendingConversion
    {
        QPersistentModelIndex row;
        int role;
        QString value;
    };
    QHash<QString, PendingConversion> m_conversions;   // by source path
};
