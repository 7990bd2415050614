#pragma once
// Puts back what a step changed on a dataset or a calculation (a filter, the
// prediction period, the journal's current row), however the step ends.
// Putting back may itself fail, so it is not left to the end of the scope
// alone: the step that went through calls Restore(), and a failure of the
// putting back reaches its caller. After a failure of the step the end of
// the scope puts back what it can, each part on its own, and the step's
// own failure stays the one reported.
//
// A plain flag needs none of this: QScopedValueRollback puts it back.

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class TRestoreScope {
public:
    TRestoreScope(std::initializer_list<std::function<void()>> parts) : FParts(parts) {}
    ~TRestoreScope() {
        for (const std::function<void()>& part : FParts)
            try {
                part();
            } catch (...) {
            }
    }
    TRestoreScope(const TRestoreScope&) = delete;
    TRestoreScope& operator=(const TRestoreScope&) = delete;

    void Restore() {
        const std::vector<std::function<void()>> parts = std::exchange(FParts, {});
        for (const std::function<void()>& part : parts)
            part();
    }

private:
    std::vector<std::function<void()>> FParts;
};
