#pragma once

#include "TavrinTypes.h"

#include <QDateTime>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The "Client" tab of the log page: operation records of the local log
// database in a time range, 128 rows a page, and the page on screen
// exported to a text file. The page position lives in CSqlLogManager.
class CLogInfoClient : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 128;

    explicit CLogInfoClient(QWidget *parent = nullptr);

    QDateTimeEdit *beginEdit() const { return m_begin; }
    QDateTimeEdit *endEdit() const { return m_end; }
    QComboBox *typeCombo() const { return m_type; }
    QComboBox *subTypeCombo() const { return m_subType; }
    QToolButton *searchButton() const { return m_search; }
    QToolButton *exportButton() const { return m_export; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QStandardItemModel *model() const { return m_model; }

    // The Type cell of a record; empty for codes without a text.
    static QString typeText(int logType, int subLogType);
    // The Remark cell of a record.
    static QString remarkText(const Tavrin_LogInfo &record);

public slots:
    void onSearchLogInfo();
    void onSearchPreviousLogInfo();
    void onSearchNextLogInfo();
    void onExportClientLogInfo();
    void onChangeTypeItem(int index);
    void onChangeSubTypeItem(int index);
    void onBeginDateTimeChanged(const QDateTime &time);
    void onEndDateTimeChanged(const QDateTime &time);
    void onQueryLogInfoResult(Tavrin_LogInfo record);
    void ongetQueryLogInfoNumResult(int pageIndex, int count, int firstId, int lastId);
    void onClearLogInfo();
    void onBtnBackup();
    void onCreateExcel();
    void onCloseExcel();
    void onGetBackupLogInfo(Tavrin_LogInfo record, int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void query(int kind);
    void hideBackup();
    QString deviceText(int deviceId) const;
    QString loggedInUser() const;
    QString exportFileName(const QString &extension) const;

    QLabel *m_beginLabel = nullptr;
    QDateTimeEdit *m_begin = nullptr;
    QLabel *m_endLabel = nullptr;
    QDateTimeEdit *m_end = nullptr;
    QLabel *m_typeLabel = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_subType = nullptr;
    QLabel *m_keyWordsLabel = nullptr;
    QLineEdit *m_keyWords = nullptr;
    QToolButton *m_search = nullptr;
    QToolButton *m_export = nullptr;
    QToolButton *m_backup = nullptr;
    QWidget *m_backupSpace = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
};
