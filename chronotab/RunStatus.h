#pragma once

#include <QString>

// Chronotab/RunStatus in the global config.ini: Chronotab's state for
// Bastrel, and Bastrel's quit request (7) for Chronotab.
namespace RunStatus {
enum Value : int {
    Exited = 0,
    Starting = 2,
    LoginFailed = 3,
    NoRecordRight = 4,
    Running = 5,
    QuitRequest = 7,
};

inline constexpr const char *kKey = "Chronotab/RunStatus";

// Sets the key at once, keeping the file's other keys.
void write(const QString &configPath, int value);
// What the file holds now; 5 when the key is absent.
int read(const QString &configPath);
} // namespace RunStatus
