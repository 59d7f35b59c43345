#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// Shows `count` plain windows of that size, handing each, in order, to
// attach (index, native window) as the player or the library is given it.
std::vector<std::unique_ptr<QWidget>> showWindows(int count, QSize size,
                                                  const std::function<void(int, WId)> &attach);
