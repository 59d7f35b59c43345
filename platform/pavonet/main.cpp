// Pavonet: started by Bastrel as
//   Pavonet <update address> <updates folder/> <application name> <application folder>
// It shows the operator where the new version can be had. It never
// downloads or runs anything: installing stays the operator's decision.
#include "ArgumentRecord.h"

#include <QApplication>
#include <QMessageBox>

namespace {
const int kArguments = 4;
}

int main(int argc, char *argv[])
{
    const QStringList arguments = ArgumentRecord::arguments(argc, argv);
    if (ArgumentRecord::recordIfAsked(arguments))
        return 0;
    QApplication app(argc, argv);
    if (arguments.size() != kArguments) {
        QMessageBox::warning(nullptr, QStringLiteral("Pavonet"),
                             QApplication::translate("Pavonet", "Usage: Pavonet <update address> <updates folder> "
                                                                "<application name> <application folder>"));
        return 2;
    }
    QMessageBox box(QMessageBox::Information, arguments.at(2),
                    QApplication::translate("Pavonet", "A new version of %1 is available.").arg(arguments.at(2)));
    // Plain text: the address comes from the update server.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QApplication::translate("Pavonet", "Get it from:\n%1\n\nand install it into:\n%2")
                               .arg(arguments.at(0), arguments.at(3)));
    box.exec();
    return 0;
}
