#pragma once
// A list of handlers a widget calls when something happens to it (click, value change...).
// Scenes add handlers when they are built; game code may add more at start.

#include <functional>
#include <vector>

namespace dw::ui {

template <class... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }

    /// Calls every handler in the order added. A handler may add or clear handlers; the
    /// call that is running still reaches the ones present when it began.
    void Invoke(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) h(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace dw::ui
