#pragma once

// A thread whose stack has overflowed can still run the crash handler only
// on a stack of its own: the kernel has nowhere else to put the signal
// frame, and without one the process dies silently, with no dump and no
// report. Each long-lived thread calls this once when it starts.
namespace AlternateSignalStack {
// Gives the calling thread an alternate signal stack, freed when the thread
// ends; a second call on the same thread changes nothing. False when the
// system refused it.
bool installForThisThread();
}
