#include "TavrinClient.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Tavrin_Client_Init(0, nullptr, nullptr, 1);
    Tavrin_Client_UnInit();
    return 0;
}
