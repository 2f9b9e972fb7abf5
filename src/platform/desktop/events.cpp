/*
 * Turns SDL events into the engine's input events, or into nothing when the engine has no use for
 * them. translate() picks by event type: mouse and finger positions go through the given transform
 * to the stage, and keys go through key_event() and key_of(). No state is kept between calls.
 */
#include "platform/desktop/events.hpp"

#include "platform/desktop/sdl.hpp"

#include <map>

namespace vandrel {

namespace {

using Kind = InputEvent::Kind;

Key key_of(const SDL_Keysym& key) {
    static const std::map<SDL_Keycode, Key> named{
        {SDLK_LEFT, Key::left},
        {SDLK_RIGHT, Key::right},
        {SDLK_UP, Key::up},
        {SDLK_DOWN, Key::down},
        {SDLK_SPACE, Key::space},
        {SDLK_LSHIFT, Key::shift},
        {SDLK_RSHIFT, Key::shift},
        {SDLK_RETURN, Key::enter},
        {SDLK_KP_ENTER, Key::enter},
        {SDLK_TAB, Key::tab},
        {SDLK_BACKSPACE, Key::backspace},
        {SDLK_DELETE, Key::erase},
        {SDLK_HOME, Key::home},
        {SDLK_END, Key::end},
    };
    if (const auto found = named.find(key.sym); found != named.end()) return found->second;
    // SDL's codes for these keys are the lower-case ASCII letters themselves.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return letter_key(static_cast<char>(key.sym));
    // Keyboards of other alphabets steer by where the keys lie.
    if (key.sym > 127 && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return letter_key(static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A)));
    // On a Russian layout the key in the place of S has the code 1099, above 127, and its scancode
    // lies 18 after that of A, so it gave 's' above. Function keys also have codes above 127, but
    // their scancodes lie outside the letters and end here.
    return Key::none;
}

std::optional<InputEvent> key_event(Kind kind, const SDL_Keysym& pressed) {
    const Key key = key_of(pressed);
    // Pasting arrives as text in place of the key press. Only the press is caught: letting go of V
    // still gives an ordinary key_up.
    if (kind == Kind::key_down && key == letter_key('v') && (pressed.mod & KMOD_CTRL)) {
        // SDL hands over a copy of the clipboard that must be freed with SDL_free, which the owner
        // does.
        const Owned<char, SDL_free> pasted{SDL_GetClipboardText()};
        return InputEvent{.kind = Kind::text, .text = pasted ? pasted.get() : ""};
    }
    if (key == Key::none) return std::nullopt;
    return InputEvent{.kind = kind, .key = key};
}

} // namespace

std::optional<InputEvent> translate(const SDL_Event& event, Point window_size, const Transform& to_stage) {
    const auto mouse = [&](Kind kind, double x, double y) {
        return InputEvent{.kind = kind, .at = to_stage.apply(Point{x, y})};
    };
    const auto finger = [&](Kind kind) {
        // SDL gives finger positions as fractions of the window, so 0.25 in a window 800 wide is
        // 200, in the same units as the mouse.
        const Point at{event.tfinger.x * window_size.x, event.tfinger.y * window_size.y};
        // Keeping 28 bits makes the id fit an int, and adding 1 keeps the number above zero:
        // finger 0 becomes pointer 1.
        const int number = 1 + static_cast<int>(event.tfinger.fingerId & 0xfffffff);
        return InputEvent{.kind = kind, .pointer = number, .at = to_stage.apply(at)};
    };

    switch (event.type) {
    case SDL_MOUSEMOTION: return mouse(Kind::pointer_move, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return mouse(event.type == SDL_MOUSEBUTTONDOWN ? Kind::pointer_down : Kind::pointer_up, event.button.x,
                     event.button.y);
    case SDL_FINGERDOWN: return finger(Kind::pointer_down);
    case SDL_FINGERMOTION: return finger(Kind::pointer_move);
    case SDL_FINGERUP: return finger(Kind::pointer_up);
    case SDL_KEYDOWN: return key_event(Kind::key_down, event.key.keysym);
    case SDL_KEYUP: return key_event(Kind::key_up, event.key.keysym);
    case SDL_TEXTINPUT: return InputEvent{.kind = Kind::text, .text = event.text.text};
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return std::nullopt;
        return InputEvent{.kind = Kind::focus_lost};
    default: return std::nullopt;
    }
}

} // namespace vandrel
