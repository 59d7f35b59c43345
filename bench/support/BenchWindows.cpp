#include "BenchWindows.h"

std::vector<std::unique_ptr<QWidget>> showWindows(int count, QSize size,
                                                  const std::function<void(int, WId)> &attach)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < count; ++i) {
        auto w = std::make_unique<QWidget>();
        w->resize(size);
        w->show();
        attach(i, w->winId());
        windows.push_back(std::move(w));
    }
    return windows;
}
