#pragma once

#include <QScrollArea>

// The schedule channel list's drop area: takes drags of schedule channels
// (mime type "recordChannel_id", text "<device>_<channel>") and announces
// each drop; other drags are refused.
class CScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr const char *kMimeType = "recordChannel_id";

    explicit CScrollArea(QWidget *parent);

signals:
    void addDevicePlanByDrag(long device, int channel);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
