#pragma once

#include "CDropWidget.h"

// The playback page; its play windows are numbered from firstWindowNumber. The page itself is not built yet.
class CPlaybackWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CPlaybackWidget(QWidget *parent, int firstWindowNumber);

    int firstWindow() const { return m_firstWindow; }

private:
    int m_firstWindow;
};
