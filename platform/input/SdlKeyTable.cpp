/*
 * Ties each game key to SDL's two numbers for it: the scancode, which is the physical position,
 * and the keycode, which follows the layout. Live key events are matched by scancode, while names
 * go through the keycode. The table is a compile-time constant, and a static_assert proves that it
 * is complete and in order before anything can read it.
 */
#include "platform/input/SdlKeyTable.h"

#include <SDL.h>

#include <array>

namespace dw {
namespace {

// DW_KEY(W, W, w) becomes SdlKey{Key::W, SDL_SCANCODE_W, SDLK_w}. The scancode and keycode are
// separate arguments because SDL spells some differently: letters are lower case in keycodes, and
// Backquote is GRAVE in one and BACKQUOTE in the other.
#define DW_KEY(k, sc, kc) SdlKey{Key::k, SDL_SCANCODE_##sc, SDLK_##kc}

// One row less than the enum, since Key::Unknown has none. An extra row fails to compile; a
// missing one leaves a zeroed last row, whose key is Key::Unknown, and the check below rejects it.
// A new key therefore needs its row at the matching place.
constexpr std::array<SdlKey, kKeyCount - 1> kTable = {
    DW_KEY(Up, UP, UP),
    DW_KEY(Down, DOWN, DOWN),
    DW_KEY(Left, LEFT, LEFT),
    DW_KEY(Right, RIGHT, RIGHT),
    DW_KEY(W, W, w),
    DW_KEY(A, A, a),
    DW_KEY(S, S, s),
    DW_KEY(D, D, d),
    DW_KEY(Space, SPACE, SPACE),
    DW_KEY(Q, Q, q),
    DW_KEY(Escape, ESCAPE, ESCAPE),
    DW_KEY(Return, RETURN, RETURN),
    DW_KEY(Backspace, BACKSPACE, BACKSPACE),
    DW_KEY(Tab, TAB, TAB),
    DW_KEY(F11, F11, F11),
    DW_KEY(P, P, p),
    DW_KEY(Z, Z, z),
    DW_KEY(Y, Y, y),
    DW_KEY(B, B, b),
    DW_KEY(C, C, c),
    DW_KEY(E, E, e),
    DW_KEY(F, F, f),
    DW_KEY(G, G, g),
    DW_KEY(H, H, h),
    DW_KEY(I, I, i),
    DW_KEY(J, J, j),
    DW_KEY(K, K, k),
    DW_KEY(L, L, l),
    DW_KEY(M, M, m),
    DW_KEY(N, N, n),
    DW_KEY(O, O, o),
    DW_KEY(R, R, r),
    DW_KEY(T, T, t),
    DW_KEY(U, U, u),
    DW_KEY(V, V, v),
    DW_KEY(X, X, x),
    DW_KEY(Num0, 0, 0),
    DW_KEY(Num1, 1, 1),
    DW_KEY(Num2, 2, 2),
    DW_KEY(Num3, 3, 3),
    DW_KEY(Num4, 4, 4),
    DW_KEY(Num5, 5, 5),
    DW_KEY(Num6, 6, 6),
    DW_KEY(Num7, 7, 7),
    DW_KEY(Num8, 8, 8),
    DW_KEY(Num9, 9, 9),
    DW_KEY(F1, F1, F1),
    DW_KEY(F2, F2, F2),
    DW_KEY(F3, F3, F3),
    DW_KEY(F4, F4, F4),
    DW_KEY(F5, F5, F5),
    DW_KEY(F6, F6, F6),
    DW_KEY(F7, F7, F7),
    DW_KEY(F8, F8, F8),
    DW_KEY(F9, F9, F9),
    DW_KEY(F10, F10, F10),
    DW_KEY(F12, F12, F12),
    DW_KEY(LeftShift, LSHIFT, LSHIFT),
    DW_KEY(RightShift, RSHIFT, RSHIFT),
    DW_KEY(LeftCtrl, LCTRL, LCTRL),
    DW_KEY(RightCtrl, RCTRL, RCTRL),
    DW_KEY(LeftAlt, LALT, LALT),
    DW_KEY(RightAlt, RALT, RALT),
    DW_KEY(Keypad0, KP_0, KP_0),
    DW_KEY(Keypad1, KP_1, KP_1),
    DW_KEY(Keypad2, KP_2, KP_2),
    DW_KEY(Keypad3, KP_3, KP_3),
    DW_KEY(Keypad4, KP_4, KP_4),
    DW_KEY(Keypad5, KP_5, KP_5),
    DW_KEY(Keypad6, KP_6, KP_6),
    DW_KEY(Keypad7, KP_7, KP_7),
    DW_KEY(Keypad8, KP_8, KP_8),
    DW_KEY(Keypad9, KP_9, KP_9),
    DW_KEY(KeypadPlus, KP_PLUS, KP_PLUS),
    DW_KEY(KeypadMinus, KP_MINUS, KP_MINUS),
    DW_KEY(KeypadMultiply, KP_MULTIPLY, KP_MULTIPLY),
    DW_KEY(KeypadDivide, KP_DIVIDE, KP_DIVIDE),
    DW_KEY(KeypadPeriod, KP_PERIOD, KP_PERIOD),
    DW_KEY(Insert, INSERT, INSERT),
    DW_KEY(Delete, DELETE, DELETE),
    DW_KEY(Home, HOME, HOME),
    DW_KEY(End, END, END),
    DW_KEY(PageUp, PAGEUP, PAGEUP),
    DW_KEY(PageDown, PAGEDOWN, PAGEDOWN),
    DW_KEY(Comma, COMMA, COMMA),
    DW_KEY(Period, PERIOD, PERIOD),
    DW_KEY(Slash, SLASH, SLASH),
    DW_KEY(Semicolon, SEMICOLON, SEMICOLON),
    DW_KEY(Apostrophe, APOSTROPHE, QUOTE),
    DW_KEY(LeftBracket, LEFTBRACKET, LEFTBRACKET),
    DW_KEY(RightBracket, RIGHTBRACKET, RIGHTBRACKET),
    DW_KEY(Backslash, BACKSLASH, BACKSLASH),
    DW_KEY(Minus, MINUS, MINUS),
    DW_KEY(Equals, EQUALS, EQUALS),
    DW_KEY(Backquote, GRAVE, BACKQUOTE),
};

#undef DW_KEY

// Row i must hold key number i + 1: row 0 is Up (1), row 1 is Down (2). A swapped, repeated or
// left-out row breaks this at the first place it shifts.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].key) != i + 1) return false;
    return true;
}
static_assert(InEnumOrder(), "one row per key, in the enum's order");

}  // namespace

// The span views static storage, so callers may keep it. Searches that find no row fall back to
// Key::Unknown themselves.
std::span<const SdlKey> SdlKeys() { return kTable; }

}  // namespace dw
