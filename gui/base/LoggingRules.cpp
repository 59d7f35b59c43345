#include "LoggingRules.h"

#include <QLoggingCategory>

void LoggingRules::quietDebugLines()
{
    // Rules set here rank below those of QT_LOGGING_CONF and QT_LOGGING_RULES,
    // so either of them still turns the lines on.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}
