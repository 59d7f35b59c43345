#pragma once

#include "LprDevice.h"

#include <QByteArray>
#include <QWidget>

class QLineEdit;
class QToolButton;

// "Import and Export": moves the camera's white and black lists between the
// camera and CSV files (the camera's list operations, sub-commands 4, 5, 10
// and 11), and copies the shipped template files into a chosen folder.
class CLPRBlackWhiteListImportOrExportWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CLPRBlackWhiteListImportOrExportWidget(QWidget *parent);

    // Only stores the camera for later requests.
    void setDevice(long deviceId, int channel);

    // The toast for a list operation's result: operation, list and result
    // words joined, e.g. "Import " "White List" "Success".
    static QString resultText(int subCommand, int result);

public slots:
    void onBtnImportBrowseWhite();
    void onBtnExportBrowseWhite();
    void onBtnImportBrowseBlack();
    void onBtnExportBrowseBlack();
    void onBtnImportWhite();
    void onBtnExportWhite();
    void onBtnImportBlack();
    void onBtnExportBlack();
    void onBtnExportModelWhite();
    void onBtnExportModelBlack();
    void onUpdateBlackWhiteImportExportConfig(long device, int subCommand, int function, int result,
                                              QByteArray record);

private:
    // One list's path edits and buttons.
    struct ListRow
    {
        LprList list;
        QLineEdit *importPath = nullptr;
        QLineEdit *exportPath = nullptr;
        QToolButton *importBrowse = nullptr;
        QToolButton *importButton = nullptr;
        QToolButton *exportBrowse = nullptr;
        QToolButton *exportButton = nullptr;
        QToolButton *exportModel = nullptr;
    };

    void createRow(ListRow &row, const QString &suffix, const QString &modelText);
    QWidget *createGroup(ListRow &row, const QString &suffix, const QString &title, int margin);
    void connectSignals();
    void browseImport(ListRow &row);
    void browseExport(ListRow &row);
    void importList(const ListRow &row);
    void exportList(const ListRow &row);
    void exportModel(const ListRow &row);
    void send(LprListOperation operation, const ListRow &row, const QString &path);

    LprDevice m_device;
    ListRow m_white{LprList::White};
    ListRow m_black{LprList::Black};
};
