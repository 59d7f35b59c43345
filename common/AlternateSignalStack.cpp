#include "AlternateSignalStack.h"

#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {
// Room for the crash handler: it formats the report, writes the dump with a
// backtrace and forks the reporter.
const std::size_t kMinimumSize = 64 * 1024;

class ThreadStack
{
public:
    ~ThreadStack()
    {
        if (m_memory.empty())
            return;
        // The kernel must stop using the memory before it is freed.
        stack_t off = {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }

    bool install()
    {
        if (!m_memory.empty())
            return true;
        m_memory.resize(std::max<std::size_t>(SIGSTKSZ, kMinimumSize));
        stack_t stack = {};
        stack.ss_sp = m_memory.data();
        stack.ss_size = m_memory.size();
        if (sigaltstack(&stack, nullptr) == 0)
            return true;
        m_memory.clear();
        m_memory.shrink_to_fit();
        return false;
    }

private:
    std::vector<char> m_memory;
};

thread_local ThreadStack t_stack;
} // namespace

bool AlternateSignalStack::installForThisThread()
{
    return t_stack.install();
}
