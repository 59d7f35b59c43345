#pragma once

#include "CBoxDialog.h"
#include "CPointTourDialogForm.h"

// Edits one cruise of the camera behind the active window: adds a preset
// with a stay time, removes a preset or clears the cruise. Each button sends
// one request (cruiseControl: code, cruise, preset, seconds).
class CPointTourDialog : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int MinimumStayTime = 5; // seconds

    explicit CPointTourDialog(QWidget *parent);

    void setCruise(int cruise);
    Ui::CPointTourDialog &form() { return m_ui; }

signals:
    void cruiseControl(int code, int cruise, int preset, int seconds);

public slots:
    void onAddPreset();
    void onRemovePreset();
    void onClearPreset();

private:
    int cruise() const;
    int preset() const;
    int stayTime() const;

    Ui::CPointTourDialog m_ui;
};
