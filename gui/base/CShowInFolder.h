#pragma once

#include <QString>
#include <functional>

// Shows a file to the operator in the desktop's file manager: its folder
// opens with the file selected through the freedesktop FileManager1 call
// ShowItems on the session bus. Where no file manager answers that call (no
// bus, no such service), the folder opens without the selection; where that
// fails as well, the caller is told which folder it was.
class CShowInFolder
{
public:
    using FailureHandler = std::function<void(const QString &folder)>;

    // Returns at once; the file manager's answer arrives in the event loop,
    // and onFailure runs there when nothing could open the folder.
    static void show(const QString &filePath, FailureHandler onFailure);

private:
    static void openFolder(const QString &folder, const FailureHandler &onFailure);
};
