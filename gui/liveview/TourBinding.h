#pragma once

#include <QString>

struct Tavrin_DeviceInfo;
struct Tavrin_ViewProjectInfo;
class CVToolBtnPanel;
class CVideoWnd;
class QWidget;

// What the tour project dialog and the alarm-link project dialog share: the
// grid of binding cells, the layout panel under it and the cell titles.
namespace TourBinding {

constexpr int MaxWindows = 64;

// 64 binding cells of which 4 are shown, cell 0 active.
CVideoWnd *createBindingGrid(QWidget *parent);
// Only the split buttons, for 1, 4, 6, 8, 9, 16, 36 and 64 windows.
CVToolBtnPanel *createLayoutPanel(QWidget *parent);
// "Door - Main Stream" for an IP camera, "Hall - 3 - Sub Stream" for channel 2 of a recorder.
QString channelTitle(const Tavrin_DeviceInfo &device, int channel, int stream);
// Seconds a tour shows one window (Local/OneWndTourTime).
int oneWindowSeconds();
// Reads a saved view that fits the 64 windows; a larger one is refused with a toast.
bool readBindableView(int viewId, Tavrin_ViewProjectInfo &view);
// A 64-byte name field: the local 8-bit bytes, zero padded, at most 64.
void copyName(char (&field)[64], const QString &name);
QString nameText(const char (&field)[64]);

} // namespace TourBinding
