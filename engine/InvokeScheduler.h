#pragma once
// Delayed and repeating calls of a component's registered operations by name, on game time.
// Due calls run in the invokes phase in the order they were scheduled; a call scheduled from an
// invoked operation with no delay runs in the next frame's phase.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Component;

class InvokeScheduler {
public:
    void Schedule(Component* owner, std::string_view name, double dueTime, double every);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    void Step(double now);

private:
    struct Entry {
        Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerToken;
        std::string name;
        double due = 0;
        double every = -1;  // < 0: once
        bool cancelled = false;
    };
    std::vector<Entry> _entries;
    bool _stepping = false;
};

}  // namespace engine
