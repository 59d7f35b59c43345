#pragma once

#include "CDropWidget.h"

// The alarm pop-up preview; its nine windows are 384 + windowOffset to 392 + windowOffset. The page itself is not built yet.
class CAlarmPreviewFrame : public CDropWidget
{
    Q_OBJECT
public:
    explicit CAlarmPreviewFrame(QWidget *parent, int windowOffset);

    int windowOffset() const { return m_windowOffset; }

    // Stops the preview windows and closes the frame.
    void closePreview();

private:
    int m_windowOffset;
};
