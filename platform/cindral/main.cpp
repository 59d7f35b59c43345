// Cindral: started by Bastrel's crash handler as
//   Cindral <executable> <application name> 20 <version> <fifth version number> <release date yyyyMMdd> <report>
// It tells the operator that the program ended and where the dump lies. It
// sends nothing anywhere.
#include "ArgumentRecord.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {
const int kArguments = 7;
}

int main(int argc, char *argv[])
{
    const QStringList arguments = ArgumentRecord::arguments(argc, argv);
    if (ArgumentRecord::recordIfAsked(arguments))
        return 0;
    QApplication app(argc, argv);
    if (arguments.size() != kArguments) {
        QMessageBox::warning(nullptr, QStringLiteral("Cindral"),
                             QApplication::translate("Cindral", "Usage: Cindral <executable> <name> 20 <version> "
                                                                "<build> <release date> <report>"));
        return 2;
    }
    const QString dump = QFileInfo(arguments.at(0)).absolutePath() + QStringLiteral("/CrashDumpFile.dmp");
    const QString text = QApplication::translate("Cindral", "%1 %2 (released %3) ended unexpectedly.\n\n%4\n\n"
                                                            "The crash report was saved to %5.")
                             .arg(arguments.at(1), arguments.at(3), arguments.at(5), arguments.at(6), dump);
    QMessageBox::critical(nullptr, arguments.at(1), text);
    return 0;
}
