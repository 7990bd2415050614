#pragma once
// Runs an action when the scope ends, however it ends: what a scope changes
// for a while (a filter, a position, a handler) is put back on every path,
// without a catch that rethrows beside the normal path. Where a plain
// variable is set for a while, QScopedValueRollback says it more simply.
//
//     const TScopeExit restore([&] { table->SetFiltered(filtered); });
//
// The action may fail. On the normal way out its failure reaches the caller;
// while another failure is already on its way out, the action's own is
// dropped, so the first one, the cause, is the one reported.

#include <exception>
#include <utility>

template <class Action>
class [[nodiscard]] TScopeExit {
public:
    explicit TScopeExit(Action action) : FAction(std::move(action)), FFailures(std::uncaught_exceptions()) {}
    ~TScopeExit() noexcept(false) {
        if (std::uncaught_exceptions() == FFailures) {
            FAction();
            return;
        }
        try {
            FAction();
        } catch (...) {
        }
    }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    Action FAction;
    int FFailures;
};
