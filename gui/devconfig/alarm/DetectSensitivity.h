#pragma once

class QComboBox;

// The six sensitivity levels of the motion and camera-masking pages: stored
// 1 (Lowest) to 6 (Highest), shown as combo index level - 1.
namespace DetectSensitivity {

// The six items, translated in the page's context.
void addItems(QComboBox *box, const char *context);
// A level outside 1..6 leaves the combo without a current item (and a save
// then stores 0).
void show(QComboBox *box, int level);
int stored(const QComboBox *box);

} // namespace DetectSensitivity
