#pragma once

namespace Zevaz::cdm {

// Work done once per worker pass by an object that has no thread of its own (the notification
// pump).
class IExternalWorker {
public:
    virtual ~IExternalWorker() = default;
    virtual void process() = 0;
};

}  // namespace Zevaz::cdm
