#pragma once
// What a widget that takes pointers implements. The UI system calls these in the input
// step of the frame: down when a pointer goes down on the widget, drag while that pointer
// moves, up when it is lifted (wherever it is), click when it is lifted over the widget
// it went down on, cancel when the widget is hidden or switched off while held.

#include "platform/core/Vec.h"

namespace dw::ui {

struct PointerInfo {
    int pointerId = 0;
    /// Window pixels.
    Vec2 position;
};

class PointerTarget {
  public:
    virtual ~PointerTarget() = default;
    /// False swallows the pointer: nothing below the widget gets it either.
    virtual bool AcceptsPointer() const = 0;
    virtual void OnPointerDown(const PointerInfo& p) { (void)p; }
    virtual void OnPointerDrag(const PointerInfo& p) { (void)p; }
    virtual void OnPointerUp(const PointerInfo& p) { (void)p; }
    virtual void OnPointerClick(const PointerInfo& p) { (void)p; }
    virtual void OnPointerCancel() {}
};

}  // namespace dw::ui
