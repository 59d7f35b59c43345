#pragma once

// Starts the device simulator in this process on ports chosen by the system,
// and speaks to its control interface over loopback like any other client.
#include "CDevSim.h"
#include "CSimDevice.h"
#include "CWireConnection.h"

#include <memory>
#include <string>
#include <vector>

class DevsimFixture
{
public:
    // Each description as for "devsim --device"; the port is a free one, the
    // address 127.0.0.1 unless the description names another loopback address.
    explicit DevsimFixture(const std::vector<std::string> &descriptions)
    {
        devsim::CSimConfig config;
        for (const std::string &description : descriptions) {
            const bool ownAddress = description.find("address=") != std::string::npos;
            config.addDeviceDescription(description + (ownAddress ? "" : ",address=127.0.0.1") + ",port=0", &m_error);
        }
        m_sim = std::make_unique<devsim::CDevSim>(config);
    }

    bool start()
    {
        return m_error.empty() && m_sim->start(&m_error);
    }

    const std::string &error() const { return m_error; }
    devsim::CDevSim &sim() { return *m_sim; }
    devsim::CSimDevice *device(const std::string &id) { return m_sim->findDevice(id); }
    int port(const std::string &id) { return device(id)->port(); }
    std::string serial(const std::string &id) { return device(id)->settings().serial; }
    std::string searchTarget() const { return "127.0.0.1:" + std::to_string(m_sim->searchPort()); }

    // One command of the control interface; the answer, with "status" added.
    Json::Value request(const std::string &op, Json::Value arguments = Json::Value(Json::objectValue))
    {
        simwire::Message request = simwire::makeRequest(op);
        for (const std::string &key : arguments.getMemberNames())
            request.json[key] = arguments[key];
        std::unique_ptr<simwire::CWireConnection> wire(
            simwire::CWireConnection::connectTo("127.0.0.1", m_sim->controlPort(), 3000));
        simwire::Message reply;
        Json::Value answer;
        if (!wire || !wire->send(request) || wire->receive(&reply, 10000) != simwire::CWireConnection::Received) {
            answer["status"] = -1;
            return answer;
        }
        answer = reply.json;
        answer["status"] = reply.status;
        return answer;
    }

    Json::Value control(const std::string &op, const std::string &device,
                        Json::Value arguments = Json::Value(Json::objectValue))
    {
        arguments["device"] = device;
        return request(op, arguments);
    }

private:
    std::string m_error;
    std::unique_ptr<devsim::CDevSim> m_sim;
};
