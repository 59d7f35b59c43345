#include "CurrentProgram.h"

#include <atomic>

namespace CurrentProgram {

namespace {
std::atomic<Program> g_program{Program::Bastrel};
} // namespace

void set(Program program) { g_program = program; }

Program get() { return g_program; }

} // namespace CurrentProgram
