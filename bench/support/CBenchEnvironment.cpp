#include "CBenchEnvironment.h"

#include <QtGlobal>

CBenchEnvironment::CBenchEnvironment(LibraryProgress progress)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TAVRIN_APP_DIR", m_appDir.path().toLocal8Bit());
    if (progress == LibraryProgress::Quiet)
        qputenv("QT_LOGGING_RULES", "default.debug=false"); // the library's progress lines
}
