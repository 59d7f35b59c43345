#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

// The tab container of the stream and snapshot encode pages; it owns no record itself.
// Its tabs are not built yet; the links the configuration container makes exist.
class CEncodeConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CEncodeConfig(QWidget *parent);

signals:
    void returnToMainPanel();
    void saveConfig(int cmd, char *buffer, int length);
    void getCodeStearmValue(char *record, int channel, int stream, int *block);
    void getCodeStreamValueByFrameChanged(char *record, int channel, char *reference, int stream, int *block);
    void updateEncodeBitRateValue(int stream, const QByteArray &block, int value);
    void updateQualifiedRate(int stream, const QByteArray &block);
};
