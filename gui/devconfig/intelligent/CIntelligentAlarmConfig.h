#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

// The tab container of the blur, plate and face detection pages; it owns no record itself.
// Its tabs are not built yet; the links the configuration container makes exist.
class CIntelligentAlarmConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CIntelligentAlarmConfig(QWidget *parent);

signals:
    void returnToMainPanel();
    void catchPicture();
    void updateCapturePic(const QString &path);
};
