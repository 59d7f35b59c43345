#pragma once

#include "CConfigPageBase.h"

#include <memory>

class QLabel;
class QLineEdit;
class WeekPlanEditor;

// The snapshot plan of a channel: command 38, SDK_SnapshotConfig (1356
// bytes). The snapshot mode, the number of pre-snap pictures (1-3) and the
// same weekly plan as the record plan page.
class CSnapConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 38;
    static constexpr int kRecordSize = 1356;

    explicit CSnapConfig(QWidget *parent);
    ~CSnapConfig() override;

    QLabel *labelPreRecord = nullptr;
    QLineEdit *lineEditPreRecord = nullptr;
    QLabel *labelSeconds = nullptr;
    WeekPlanEditor *week() const { return m_week.get(); }

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onWeekChanged(int index);
    void onModeChanged();
    void onPrePictureChanged(const QString &text);

protected:
    bool checkControls() override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();

    char *m_record = nullptr;
    std::unique_ptr<WeekPlanEditor> m_week;
};
