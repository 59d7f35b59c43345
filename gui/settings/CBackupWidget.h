#pragma once

#include "CDropWidget.h"

class QLineEdit;
class QToolButton;

// Backs the logged-in user's data up into a folder, restores such a copy
// through the restore program (which needs the program to end), and turns
// a raw .h264 recording into an AVI file.
class CBackupWidget : public CDropWidget
{
    Q_OBJECT
public:
    // The restore program in the application folder.
    static constexpr const char *kRestoreProgram = "Plenwick";

    explicit CBackupWidget(QWidget *parent);

    QLineEdit *backupPathEdit() const { return m_backupPath; }
    QLineEdit *recoveryPathEdit() const { return m_recoveryPath; }
    QLineEdit *sourceFileEdit() const { return m_sourceFile; }
    QLineEdit *aviPathEdit() const { return m_aviPath; }
    // Where a conversion of source into folder writes its AVI file.
    static QString aviTarget(const QString &source, const QString &folder);

public slots:
    void onDevicesExportPathBtnClicked();
    void onDevicesExportClicked();
    void onDevicesImportPathBtnClicked();
    void onDevicesImportClicked();
    void onbtnH264BackClicked();
    void onbtnAviBrowseClicked();
    void onbtnConvertClicked();
    void onShowConverFinish();

private:
    void createWidgets();
    void connectSignals();
    QWidget *createDatabaseGroup();
    QWidget *createRecordGroup();
    QLineEdit *makeField();
    QToolButton *makeButton(const QString &text);
    void chooseFolder(QLineEdit *field);
    bool refuseQuote(const QString &path);
    bool startRestore(const QString &recoveryFolder);

    QLineEdit *m_backupPath;
    QLineEdit *m_recoveryPath;
    QLineEdit *m_sourceFile;
    QLineEdit *m_aviPath;
    QToolButton *m_backupBrowse;
    QToolButton *m_backup;
    QToolButton *m_recoveryBrowse;
    QToolButton *m_recovery;
    QToolButton *m_sourceBrowse;
    QToolButton *m_aviBrowse;
    QToolButton *m_convert;
};
