#pragma once

// Which of the two programs runs: Chronotab's settings loader, skin colours
// and toast differ in details from Bastrel's. Chosen once at start, before
// the settings, the skin or a toast are first used; Bastrel by default.
namespace CurrentProgram {

enum class Program { Bastrel, Chronotab };

void set(Program program);
Program get();
inline bool isChronotab() { return get() == Program::Chronotab; }

} // namespace CurrentProgram
