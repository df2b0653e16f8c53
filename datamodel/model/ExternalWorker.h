#pragma once

namespace Zevaz::cdm {

// Work done once per worker pass by an object that has no thread of its own (the notification
// pump).
class IExternalWorker {
public:
    virtual ~IExternalWorker() = default;
    virtual void process() = 0;
    // Worker thread, after process: whether the next pass has work without anything new
    // arriving (held back items that wait on a timer), so that the worker keeps its period.
    virtual bool hasWork() const { return false; }
};

}  // namespace Zevaz::cdm
