#pragma once

#include "ClientMessage.h"

namespace tavrin {

// Delivers a module message to the module its target names.
class IMessageRouter
{
public:
    virtual ~IMessageRouter() = default;
    virtual void deliver(const ModuleMessage &message) = 0;
};

} // namespace tavrin
