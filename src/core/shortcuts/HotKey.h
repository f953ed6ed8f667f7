#pragma once
// A global shortcut as notes.cfg stores it (the HOTKEYS keys): the key's
// virtual-key code in the high 16 bits and the modifiers in the low 16 bits
// (Alt 1, Control 2, Shift 4, and Win 8 for the Super key); 0 is no
// shortcut. Here it is translated to and from the key combinations of a
// key field and the key codes and modifier masks of an X keyboard.

#include <QKeyCombination>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace HotKey {

enum Modifier : int {
    Alt = 1,
    Control = 2,
    Shift = 4,
    Win = 8,
};

struct Parts
{
    int virtualKey = 0;
    int modifiers = 0;
};

int pack(int virtualKey, int modifiers);
Parts unpack(int packed);

// 0 when the key has no virtual-key code here (a key of the numeric pad, a
// key that is only reached with Shift, a media key, ...).
int fromKeyCombination(QKeyCombination combination);
// Qt::Key_unknown when the packed key is none that is known here.
QKeyCombination toKeyCombination(int packed);

// The X key symbol of a virtual key's unshifted key cap; 0 when unknown.
uint32_t keysymOf(int virtualKey);
// The reverse; letters in either case. 0 when unknown.
int virtualKeyOfKeysym(uint32_t keysym);

// X modifier masks: Shift 1, Control 4, Mod1 (Alt) 8, Mod4 (Super) 64.
uint16_t xModifiersOf(int modifiers);
// The four modifiers above of an X event state; locks are ignored.
int modifiersOfX(uint16_t state);

} // namespace HotKey

// The keyboard as the X server maps it: the key symbols of every key code,
// as xcb_get_keyboard_mapping returns them.
class KeyboardMap
{
public:
    KeyboardMap() = default;
    KeyboardMap(uint8_t minKeycode, int keysymsPerKeycode, std::vector<uint32_t> keysyms);

    // The first key code that carries the symbol, unshifted if any does; 0 when none.
    uint8_t keycodeOf(uint32_t keysym) const;
    // The unshifted symbol of a key code; 0 when none.
    uint32_t keysymOf(uint8_t keycode) const;
    bool isEmpty() const { return m_keysyms.empty(); }

private:
    uint8_t m_minKeycode = 0;
    int m_perKeycode = 0;
    std::vector<uint32_t> m_keysyms;
};

struct XKey
{
    uint8_t keycode = 0;
    uint16_t modifiers = 0; // X modifier mask

    bool operator==(const XKey &) const = default;
};

namespace HotKey {

// What to grab for a stored shortcut; nothing when it is none or this
// keyboard has no such key.
std::optional<XKey> toXKey(int packed, const KeyboardMap &keyboard);
// The stored form of a pressed key; 0 when the key is none known here.
int fromXKey(uint8_t keycode, uint16_t state, const KeyboardMap &keyboard);

// "Ctrl+Shift+V", for the status lines and messages.
QString text(int packed);

} // namespace HotKey
