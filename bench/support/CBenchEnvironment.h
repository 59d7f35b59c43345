#pragma once

#include <QTemporaryDir>

// What a benchmark sets before its QApplication: headless where no display
// is given, and a client folder of its own that goes when the run ends.
class CBenchEnvironment
{
public:
    enum class LibraryProgress { Shown, Quiet };

    explicit CBenchEnvironment(LibraryProgress progress = LibraryProgress::Shown);

private:
    QTemporaryDir m_appDir;
};
