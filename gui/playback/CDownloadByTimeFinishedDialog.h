#pragma once

#include <QDialog>

// Offered for a finished download by time: open its folder, download
// another span of the record, or nothing.
class CDownloadByTimeFinishedDialog : public QDialog
{
    Q_OBJECT
public:
    enum Result { Closed = 0, OpenFilePath = 1, ContinueDownload = 2, Cancel = 3 };

    explicit CDownloadByTimeFinishedDialog(QWidget *parent);

    int resultCode() const { return m_result; }

public slots:
    void onOpenFileBtnClick();
    void onContinueDownloadBtnClick();
    void onCancel();

private:
    void finish(Result result);

    int m_result = Closed;
};
