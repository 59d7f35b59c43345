#include "CLogicMdl.h"

#include "CErrorLog.h"
#include "CRecordMdl.h"
#include "TavrinTypes.h"

namespace tavrin {

namespace {
// Device lost or closed: the live view and device control drop what they hold.
constexpr int CodeDeviceLost = 101;
constexpr int CodeCloseDeviceSessions = 181;
constexpr int CodeReleaseDevice = 354;
constexpr int ResultNotSupported = TAVRIN_ERR_FUNCTION_NOT_SUPPORTED;
}

CLogicMdl::CLogicMdl() : CProcessBase(ModuleLogic, this) {}

CLogicMdl::~CLogicMdl()
{
    stopAll();
    delete m_recordModule;
    qDeleteAll(m_modules);
}

int CLogicMdl::moduleForCode(int code)
{
    if (code >= 152 && code <= 199)
        return ModuleLiveView;
    if (code >= 202 && code <= 249)
        return ModuleLogin;
    if (code >= 252 && code <= 349)
        return ModuleConfigure;
    if (code >= 352 && code <= 399)
        return ModuleDevControl;
    if (code >= 402 && code <= 499)
        return ModulePlayback;
    return ModuleLogic;
}

void CLogicMdl::setModule(int moduleNumber, CProcessBase *module)
{
    CProcessBase *replaced = nullptr;
    {
        QMutexLocker lock(&m_modulesMutex);
        replaced = m_modules.take(moduleNumber);
        if (module)
            m_modules.insert(moduleNumber, module);
    }
    // The replaced module's thread may still be in its loop: it ends before
    // the module's own parts are destroyed, and outside the lock, which its
    // last handler may still need.
    if (replaced) {
        replaced->stop();
        delete replaced;
    }
}

CProcessBase *CLogicMdl::module(int moduleNumber) const
{
    QMutexLocker lock(&m_modulesMutex);
    return m_modules.value(moduleNumber, nullptr);
}

void CLogicMdl::setReceiver(Receiver receiver, void *user)
{
    QMutexLocker lock(&m_receiverMutex);
    m_receiver = receiver;
    m_receiverUser = user;
}

void CLogicMdl::startAll()
{
    {
        QMutexLocker lock(&m_modulesMutex);
        for (CProcessBase *module : std::as_const(m_modules))
            if (!module->isRunning())
                module->start();
    }
    if (!isRunning())
        start();
}

void CLogicMdl::stopAll()
{
    // It posts to the live view: it ends before the modules do.
    if (CRecordMdl *recording = recordModule())
        recording->stop();
    QList<CProcessBase *> modules;
    {
        QMutexLocker lock(&m_modulesMutex);
        modules = m_modules.values();
    }
    for (CProcessBase *module : modules)
        module->stop();
    stop();
}

void CLogicMdl::routeFromHost(const ClientMessage &message)
{
    ModuleMessage routed;
    routed.message = message;
    routed.source = ModuleHost;
    routed.target = moduleForCode(message.code);
    deliver(routed);
}

void CLogicMdl::deliver(const ModuleMessage &message)
{
    if (message.target == ModuleHost) {
        QMutexLocker lock(&m_receiverMutex);
        if (m_receiver)
            m_receiver(message.message, m_receiverUser);
        return;
    }
    if (message.target == ModuleLogic) {
        receive(message);
        return;
    }
    if (CProcessBase *target = module(message.target)) {
        target->receive(message);
        return;
    }
    answerUnserved(message);
}

void CLogicMdl::answerUnserved(const ModuleMessage &message)
{
    CErrorLog::Instance()->write(QStringLiteral("no module %1 for message %2 (kind %3)")
                                     .arg(message.target).arg(message.message.code)
                                     .arg(message.message.kind));
    // A request must not stay pending forever: answer it as not supported.
    if (message.message.kind == KindRequest) {
        ModuleMessage reply;
        makeReply(message, &reply, ResultNotSupported);
        deliver(reply);
    }
}

int CLogicMdl::onRequest(const ModuleMessage &message)
{
    handleOwnCode(message);
    return 0;
}

void CLogicMdl::onEvent(const ModuleMessage &message)
{
    handleOwnCode(message);
}

void CLogicMdl::handleOwnCode(const ModuleMessage &message)
{
    if (message.message.code != CodeDeviceLost) {
        CErrorLog::Instance()->write(
            QStringLiteral("logic module: unhandled code %1").arg(message.message.code));
        return;
    }
    ClientMessage closeSessions = makeMessage(CodeCloseDeviceSessions, KindEvent);
    closeSessions.setParam(7, message.message.param(7));
    post(closeSessions, ModuleLiveView);
    ClientMessage release = makeMessage(CodeReleaseDevice, KindRequest);
    release.setParam(7, message.message.param(7));
    post(release, ModuleDevControl);
}

void CLogicMdl::setRecordModule(CRecordMdl *module)
{
    CRecordMdl *old;
    {
        QMutexLocker lock(&m_modulesMutex);
        old = m_recordModule;
        m_recordModule = module;
    }
    delete old;
}

CRecordMdl *CLogicMdl::recordModule() const
{
    QMutexLocker lock(&m_modulesMutex);
    return m_recordModule;
}

void CLogicMdl::startRecordModule()
{
    if (CRecordMdl *recording = recordModule())
        recording->start();
}

} // namespace tavrin
