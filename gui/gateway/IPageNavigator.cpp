#include "IPageNavigator.h"

#include <atomic>

namespace {
std::atomic<IPageNavigator *> installedNavigator{nullptr};
}

IPageNavigator *IPageNavigator::instance() { return installedNavigator.load(); }

void IPageNavigator::install(IPageNavigator *navigator) { installedNavigator.store(navigator); }
