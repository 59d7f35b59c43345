#pragma once

#include "CGatewayBase.h"
#include "CWindowBindings.h"

// Chronotab's gateway to the core library: one instance, created at start-up
// in the GUI thread, which initialises the library as the scheduled-recording
// client; releasing it ends the library. The wrappers, the signals and the
// notification mapping are the ones both programs share (CGatewayBase);
// Chronotab adds alarm-linked recording: a device alarm's beginning starts
// the alarm recording of its channel and its end stops it.
class CGlobalLogic : public CGatewayBase
{
    Q_OBJECT

public:
    static CGlobalLogic *Instance();
    static void UnInstance();

public slots:
    void onAlarmInfo(Tavrin_LogInfo record) override;

protected:
    bool mapProgramEvent(const ClientEvent &event) override;
    CWindowBindings &windowBindings() override { return m_windows; }

private:
    CGlobalLogic();
    ~CGlobalLogic() override;

    static CGlobalLogic *s_instance;
    CWindowBindings m_windows;
};
