#pragma once

#include "CBoxDialog.h"

#include <QImage>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Shows a snapshot just taken of a live window with its device, channel,
// time, format and size. "Save" accepts the dialog; the owner deletes the
// picture file of a dialog that was not accepted. The dialog itself never
// writes or deletes the file.
class CCaptureDialog : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CCaptureDialog(QWidget *parent);

    // 0 when the picture was loaded, -1 when it cannot be.
    int setCaptureInfo(long deviceId, int channel, int window, const QString &picturePath);
    QString picturePath() const { return m_picturePath; }
    bool pictureLoaded() const { return m_loaded; }

    QGroupBox *pictureBox() const { return m_pictureBox; }
    QLabel *pictureLabel() const { return m_picture; }
    QLabel *deviceNameLabel() const { return m_deviceName; }
    QLabel *channelLabel() const { return m_channel; }
    QLabel *dateTimeLabel() const { return m_dateTime; }
    QLabel *formatLabel() const { return m_format; }
    QLabel *sizeLabel() const { return m_size; }
    QLineEdit *savePathEdit() const { return m_savePath; }

public slots:
    void onSavePicure();
    void onBrowseSavePath();
    void onCancel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPictureBox();
    void buildInformationGrid();
    void buildBottomRow();
    QLabel *addGridRow(int row, const QString &caption, const QString &name, const QString &value);
    static QString formatOf(const QString &path);

    QGroupBox *m_pictureBox = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_deviceName = nullptr;
    QLabel *m_channel = nullptr;
    QLabel *m_dateTime = nullptr;
    QLabel *m_format = nullptr;
    QLabel *m_size = nullptr;
    QLineEdit *m_savePath = nullptr;
    QWidget *m_gridWidget = nullptr;
    QString m_picturePath;
    bool m_loaded = false;
    QImage m_image;
};
