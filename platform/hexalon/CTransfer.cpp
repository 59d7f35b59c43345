#include "CTransfer.h"

#include "CLoginSession.h"
#include "JsonFields.h"

namespace hexalon {

namespace {
constexpr size_t FirmwareChunk = 64 * 1024;
constexpr long long ClosedBeforeEnd = -2; // progress done value of a lost connection
}

CTransfer::CTransfer(Kind kind, long handle, long login, const Callbacks &callbacks)
    : m_kind(kind)
    , m_handle(handle)
    , m_login(login)
    , m_callbacks(callbacks)
{
}

CTransfer::~CTransfer()
{
    stop();
}

int CTransfer::open(const std::string &address, int port, simwire::Message request, const std::string &localPath,
                    const std::string &firmware)
{
    if (m_kind == Download) {
        m_file = std::fopen(localPath.c_str(), "wb");
        if (!m_file)
            return HX_ERR_WRITE_FILE;
    }
    // A refused download leaves no empty file behind.
    auto refuse = [&](int code) {
        m_stopping = true;
        markOpened();
        m_client.close();
        std::lock_guard<std::mutex> lock(m_fileLock);
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
        if (m_kind == Download)
            std::remove(localPath.c_str());
        return code;
    };
    if (!m_client.connect(address, port, ConnectTimeoutMs))
        return refuse(HX_ERR_CONNECT);
    m_client.start([this](simwire::Message &m) { onMessage(m); }, [this] { onFinished(); });
    if (m_kind == Upgrade)
        request.json["size"] = Json::Int64(firmware.size());
    simwire::Message reply;
    const auto result = m_client.request(request, &reply, TransferOpenTimeoutMs);
    if (result != simwire::CWireClient::Ok)
        return refuse(wireError(result));
    if (reply.status != 0)
        return refuse(reply.status);
    m_total = simwire::int64Field(reply.json, "total");
    // Before the reader may pass on the device's steps: the last of them ends
    // the caller's use of its user data.
    if (upgrades() && m_callbacks.onStep)
        m_callbacks.onStep(m_login, m_handle, HX_UPGRADE_STARTED, 0, m_callbacks.user);
    markOpened();
    // An online upgrade sends nothing more: the device fetches the version itself.
    if (m_kind == Upgrade) {
        m_firmware = firmware;
        m_sender = std::thread([this] { sendFirmware(); });
    }
    return 0;
}

int CTransfer::control(const std::string &op, long long value, simwire::Message *reply)
{
    simwire::Message request = simwire::makeRequest(op);
    request.json["value"] = Json::Int64(value);
    simwire::Message answer;
    const auto result = m_client.request(request, &answer, DefaultTimeoutMs);
    if (result != simwire::CWireClient::Ok)
        return wireError(result);
    if (reply)
        *reply = answer;
    return answer.status;
}

bool CTransfer::sendData(const unsigned char *data, int length)
{
    simwire::Message message;
    message.type = simwire::Data;
    message.payload.assign(reinterpret_cast<const char *>(data), size_t(length));
    return m_client.send(message);
}

void CTransfer::sendFirmware()
{
    const size_t size = m_firmware.size();
    int lastPercent = -1;
    for (size_t sent = 0; sent < size && !m_stopping;) {
        const size_t length = std::min(FirmwareChunk, size - sent);
        simwire::Message chunk;
        chunk.type = simwire::Data;
        chunk.payload = m_firmware.substr(sent, length);
        if (!m_client.send(chunk))
            return;
        sent += length;
        const int percent = int(sent * 100 / size);
        if (percent != lastPercent && m_callbacks.onStep)
            m_callbacks.onStep(m_login, m_handle, HX_UPGRADE_SENDING, percent, m_callbacks.user);
        lastPercent = percent;
    }
    simwire::Message end;
    end.type = simwire::End;
    m_client.send(end);
}

void CTransfer::markOpened()
{
    {
        std::lock_guard<std::mutex> lock(m_openLock);
        m_opened = true;
    }
    m_openDone.notify_all();
}

void CTransfer::waitUntilOpened()
{
    std::unique_lock<std::mutex> lock(m_openLock);
    m_openDone.wait_for(lock, std::chrono::milliseconds(TransferOpenTimeoutMs), [this] { return m_opened; });
}

void CTransfer::onMessage(simwire::Message &message)
{
    // Progress needs the total that the open reply carried.
    waitUntilOpened();
    if (m_stopping)
        return;
    if (message.type == simwire::Event && upgrades()) {
        const int step = simwire::intField(message.json, "step");
        if (m_callbacks.onStep)
            m_callbacks.onStep(m_login, m_handle, step, simwire::intField(message.json, "value"), m_callbacks.user);
        if (step == HX_UPGRADE_DONE || step == HX_UPGRADE_FAILED)
            m_finished = true;
        return;
    }
    if (message.type == simwire::End) {
        m_finished = true;
        if (m_kind == Download) {
            std::lock_guard<std::mutex> lock(m_fileLock);
            const bool ok = m_file && std::fflush(m_file) == 0;
            if (m_file)
                std::fclose(m_file);
            m_file = nullptr;
            if (!ok)
                return; // a file that could not be written never reports completion
        }
        if (m_callbacks.onProgress)
            m_callbacks.onProgress(m_handle, m_total, -1, m_callbacks.user);
        return;
    }
    if (message.type != simwire::Data)
        return;
    if (m_kind == Download) {
        std::lock_guard<std::mutex> lock(m_fileLock);
        if (!m_file || std::fwrite(message.payload.data(), 1, message.payload.size(), m_file)
                           != message.payload.size()) {
            if (m_file)
                std::fclose(m_file);
            m_file = nullptr;
            return;
        }
    } else if (m_callbacks.onData && !message.payload.empty()) {
        m_callbacks.onData(m_handle, m_kind == Talk ? HX_DATA_TALK_AUDIO : HX_DATA_STREAM,
                           reinterpret_cast<const unsigned char *>(message.payload.data()),
                           int(message.payload.size()), m_callbacks.user);
    }
    if (message.json.isMember("done")) {
        m_done = simwire::int64Field(message.json, "done");
        if (m_callbacks.onProgress)
            m_callbacks.onProgress(m_handle, m_total, m_done, m_callbacks.user);
    }
}

void CTransfer::onFinished()
{
    {
        std::lock_guard<std::mutex> lock(m_fileLock);
        if (m_file) {
            // The device went away before the end: the partial file stays as it is.
            std::fclose(m_file);
            m_file = nullptr;
        }
    }
    // Told at once: the caller must not wait for a stall to learn it.
    const bool transfer = m_kind == Playback || m_kind == Download;
    if (transfer && !m_finished && !m_stopping && m_callbacks.onProgress)
        m_callbacks.onProgress(m_handle, m_total, ClosedBeforeEnd, m_callbacks.user);
}

void CTransfer::stop()
{
    m_stopping = true;
    if (m_client.isOpen())
        m_client.send(simwire::makeRequest("stop"));
    m_client.close();
    if (m_sender.joinable())
        m_sender.join();
    std::lock_guard<std::mutex> lock(m_fileLock);
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

} // namespace hexalon
