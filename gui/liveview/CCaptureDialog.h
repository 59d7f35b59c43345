#pragma once

#include <QDialog>

// The capture-information dialog shown for each captured picture. So far it
// only loads the picture and answers whether it could.
class CCaptureDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CCaptureDialog(QWidget *parent);

    // 0 when the picture was loaded, -1 when it cannot be.
    int setCaptureInfo(long deviceId, int channel, int reserved, const QString &picturePath);
    QString picturePath() const { return m_picturePath; }

private:
    QString m_picturePath;
};
