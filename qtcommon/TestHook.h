#pragma once
// The one form of the windowed programs' test hooks. A hook stands in for the user at one kind of
// dialog or box. The module that shows the dialog holds it; a test sets it through the module's
// Set...() function and sets it empty again ({}) when done, which brings the real dialog back.
// While set, the hook gets what the real dialog would show and returns what the user would do
// there (for a file dialog: the host file picked, nothing for Cancel). The program's code after
// the dialog runs as after the real one, so the tests cover it too.
#include <functional>
#include <utility>

namespace qtcommon {

template <typename Signature>
class TestHook {
public:
    void set(std::function<Signature> hook) { hook_ = std::move(hook); }
    explicit operator bool() const { return static_cast<bool>(hook_); }
    template <typename... Args>
    decltype(auto) operator()(Args&&... args) const {
        return hook_(std::forward<Args>(args)...);
    }

private:
    std::function<Signature> hook_;
};

}  // namespace qtcommon
