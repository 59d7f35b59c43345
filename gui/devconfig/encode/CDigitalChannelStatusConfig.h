#pragma once

#include "CConfigPageBase.h"

class QStandardItemModel;
class QTableView;

// The states of the digital channels (read only): command 70,
// SDK_NetDecorderChnStatusAll. Per channel its name, its highest and its
// current resolution and the state of its link to the remote device.
class CDigitalChannelStatusConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 70;
    static constexpr int kRecordSize = 13696;

    explicit CDigitalChannelStatusConfig(QWidget *parent);

    // A state keyword as shown: the known ones translated, others as sent.
    static QString statusText(const QString &status);
    static QString maxResolutionText(const QString &resolution);
    static QString currentResolutionText(const QString &resolution);

    QTableView *tableViewDigitalChannelStatus = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;

private:
    void setChildrenEnabled(bool enabled) { setControlsEnabled(enabled); }

    char *m_record = nullptr;
    QStandardItemModel *m_model = nullptr;
};
