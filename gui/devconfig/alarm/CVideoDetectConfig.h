#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

// The tab container of the motion, camera masking and video loss pages; it owns no record itself.
// Its tabs are not built yet; the links the configuration container makes exist.
class CVideoDetectConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CVideoDetectConfig(QWidget *parent);

signals:
    void returnToMainPanel();
    void catchPicture();
    void updateCapturePic(const QString &path);
};
