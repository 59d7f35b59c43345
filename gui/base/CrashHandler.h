#pragma once

// Fatal signals (SEGV, BUS, ILL, FPE, ABRT) end the program through one
// handler on an alternate stack (the installing thread's, and that of each
// thread that set one up with AlternateSignalStack): it writes CrashDumpFile.dmp beside the
// executable (owner-only: it may show memory contents), hands a short
// report text to the callback, and ends the process with exit code 255.
// Everything the handler needs is prepared at installation; in the signal
// it only formats numbers, writes and starts the reporter with fork + exec.

// Receives "Exception Code:0x..\nException Address:0x..\nParam:0x.." (the
// signal number, the faulting instruction and the fault address).
using CrashReportCallback = void (*)(const char *text);

// Installs the handler; non-zero when every signal got it.
int installCrashHandler(CrashReportCallback callback);
// Builds the reporter's argument list (program, name, "20", version, fifth
// version number, release date) from the program's own entry of
// version.txt. Call again once the application name and version are known.
void prepareCrashReport();
// The callback main installs: starts the crash-report program Cindral in
// the executable's folder with the prepared arguments and the report text.
void crashReportCallback(const char *text);
// The report text for a signal, an instruction and a fault address, into a
// buffer of at least 128 bytes (async-signal-safe).
void formatCrashReport(char *out, int size, unsigned code, unsigned long address, unsigned long param);
