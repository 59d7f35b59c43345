// pagerender: shows one device configuration page in the real container,
// bound to a made-up device whose records come from files, and saves it as
// a PNG. Nothing reaches a device: the fixture transport answers every read.
//
//   pagerender (--function ID | --page CLASS) [--record COMMAND=FILE]...
//              [--type 0|1|2] [--channel N] [--size WxH] -o OUT.png
//
// A record file shorter or longer than the command's record is passed as it
// is, so a wrong length shows what the page does with it. Without --record
// the page reads zeros; the ability block (command 0) defaults to all set.
#include "CConfigPageBase.h"
#include "CDeviceConfigWidget.h"
#include "CFuncWidgetManager.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "ConfigCommandTable.h"
#include "FixtureConfigTransport.h"
#include "FuncWidgetType.h"
#include "SkinColor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr long kDevice = 1;

bool copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : source.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = to + "/" + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int fail(const QString &text)
{
    std::fprintf(stderr, "pagerender: %s\n", qPrintable(text));
    return 1;
}

// The panel function whose stack page is the widget or holds it.
int functionOf(CDeviceConfigWidget *container, QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        for (int id = 0; id < 64; ++id)
            if (container->functionPage(id) == w)
                return id;
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"function", "Panel function id of the page.", "id"});
    parser.addOption({"page", "Class name of the page (or of a tab inside a page).", "class"});
    parser.addOption({"record", "COMMAND=FILE: the record a read of the command answers.", "record"});
    parser.addOption({"type", "Device type: 0 DVR, 1 NVR, 2 IP camera.", "type", "0"});
    parser.addOption({"channel", "Bound channel; -1 the device itself.", "channel", "-1"});
    parser.addOption({"size", "Picture size.", "WxH", "1280x800"});
    parser.addOption({{"o", "output"}, "PNG to write.", "file"});
    parser.process(app);
    if (!parser.isSet("output") || parser.isSet("function") == parser.isSet("page"))
        return fail("give -o and one of --function or --page");

    // A fresh application folder with the shipped skin, as the tests use.
    QTemporaryDir appDir;
    qputenv("TAVRIN_APP_DIR", appDir.path().toUtf8());
    if (!copyTree(QCoreApplication::applicationDirPath() + "/skin", appDir.path() + "/skin"))
        return fail("no skin beside the program");
    CMainIni::loadData();
    loadSkin();
    QFile sheet(getSkinPath() + "/style.ss");
    if (sheet.open(QIODevice::ReadOnly)) {
        QString text = QString::fromLatin1(sheet.readAll());
        applySkinStyleSheet(text);
        app.setStyleSheet(text);
    }

    FixtureConfigTransport transport;
    CDeviceConfigTransport::setInstance(&transport);
    const int channel = parser.value("channel").toInt();
    Tavrin_DeviceInfo device;
    device.ID = kDevice;
    device.DeviceType = parser.value("type").toInt();
    device.AnalogChannels = 4;
    device.AlarmIn = 4;
    device.AlarmOut = 1;
    device.LoginHandle = 1;
    transport.addDevice(device);
    transport.setRecord(kDevice, channel, 0, QByteArray(208, '\1'));
    for (const QString &entry : parser.values("record")) {
        const int command = entry.section('=', 0, 0).toInt();
        QFile file(entry.section('=', 1));
        if (!file.open(QIODevice::ReadOnly))
            return fail("cannot read " + file.fileName());
        transport.setRecord(kDevice, channel, command, file.readAll());
    }

    auto *container =
        qobject_cast<CDeviceConfigWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_DeviceConfig));
    const QStringList size = parser.value("size").split('x');
    container->resize(size.value(0).toInt(), size.value(1).toInt());
    container->show();
    emit container->bindDeviceChannel(kDevice, channel);
    settle(100);
    int function = parser.value("function").toInt();
    if (parser.isSet("page")) {
        QWidget *page = container->findChild<QWidget *>("DeviceConfigWidget_" + parser.value("page"));
        function = page ? functionOf(container, page) : -1;
    }
    if (!container->functionPage(function))
        return fail("no such page");
    // Reads of commands without a record file answer zeros of the record's size.
    if (auto *page = qobject_cast<CConfigPageBase *>(container->functionPage(function))) {
        const configtable::ConfigCommand *entry = configtable::findConfigCommand(page->command());
        if (entry && !parser.values("record").join(',').contains(QString::number(page->command()) + "="))
            transport.setRecord(kDevice, channel, page->command(), QByteArray(entry->size, '\0'));
    }
    container->onFunctionSelected(function);
    settle(300);
    const QFileInfo output(parser.value("output"));
    QDir().mkpath(output.absolutePath());
    const bool saved = container->grab().save(output.filePath());
    CFuncWidgetManager::UnInstance();
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
    return saved ? 0 : fail("cannot write " + parser.value("output"));
}
