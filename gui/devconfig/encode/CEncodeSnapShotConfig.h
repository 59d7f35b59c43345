#pragma once

#include "CConfigPageBase.h"
#include "SetwrightRecords.h"

class QComboBox;

// The snapshot encoding of one channel: picture resolution, quality and
// snap interval (command 43, the encode record ENCODE_CONFIG_INFO). The
// encode tab container keeps it as a hidden child, so in this program it
// reads and saves only when something shows it.
class CEncodeSnapShotConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 43;
    static constexpr int kRecordSize = EncodeRecord::kSize;

    explicit CEncodeSnapShotConfig(QWidget *parent);

    void setChildrenEnabled(bool enabled);

    QComboBox *comboBoxResolution = nullptr;
    QComboBox *comboBoxQuality = nullptr;
    QComboBox *comboBoxInterval = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;

private:
    void createWidgets();
    void createLayout();
    void fillResolutions(int entry);
    void fillIntervals();
    int entryOffset() const;
    bool ntsc() const;

    char *m_record = nullptr;
};
