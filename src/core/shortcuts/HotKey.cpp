/*
 * Translates stored shortcuts between three forms: the packed virtual-key code with its modifier
 * bits, Qt key combinations, and X key codes with X modifier masks. Every translation passes
 * through the virtual-key code. Letters, digits and function keys are computed from the first code
 * of their range, and every other key is looked up in one table that pairs its virtual-key code,
 * Qt key and unshifted keysym. KeyboardMap holds the X server's keysym table and maps keysyms to
 * key codes and back, so toXKey and fromXKey need one built from the current keyboard mapping.
 */
#include "shortcuts/HotKey.h"

#include <QKeySequence>
#include <array>

namespace {

// One key in all three forms; keysym is the unshifted symbol on the key cap, the one
// KeyboardMap::keysymOf reads.
struct KeyRow
{
    int virtualKey;
    Qt::Key qtKey;
    uint32_t keysym; // unshifted
};

// The keys a shortcut may use besides letters, digits and F1..F24.
constexpr std::array<KeyRow, 28> OtherKeys{{
    {0x08, Qt::Key_Backspace, 0xff08},    {0x09, Qt::Key_Tab, 0xff09},
    {0x0D, Qt::Key_Return, 0xff0d},       {0x13, Qt::Key_Pause, 0xff13},
    {0x1B, Qt::Key_Escape, 0xff1b},       {0x20, Qt::Key_Space, 0x0020},
    {0x21, Qt::Key_PageUp, 0xff55},       {0x22, Qt::Key_PageDown, 0xff56},
    {0x23, Qt::Key_End, 0xff57},          {0x24, Qt::Key_Home, 0xff50},
    {0x25, Qt::Key_Left, 0xff51},         {0x26, Qt::Key_Up, 0xff52},
    {0x27, Qt::Key_Right, 0xff53},        {0x28, Qt::Key_Down, 0xff54},
    {0x2C, Qt::Key_Print, 0xff61},        {0x2D, Qt::Key_Insert, 0xff63},
    {0x2E, Qt::Key_Delete, 0xffff},       {0xBA, Qt::Key_Semicolon, 0x003b},
    {0xBB, Qt::Key_Equal, 0x003d},        {0xBC, Qt::Key_Comma, 0x002c},
    {0xBD, Qt::Key_Minus, 0x002d},        {0xBE, Qt::Key_Period, 0x002e},
    {0xBF, Qt::Key_Slash, 0x002f},        {0xC0, Qt::Key_QuoteLeft, 0x0060},
    {0xDB, Qt::Key_BracketLeft, 0x005b},  {0xDC, Qt::Key_Backslash, 0x005c},
    {0xDD, Qt::Key_BracketRight, 0x005d}, {0xDE, Qt::Key_Apostrophe, 0x0027},
}};

constexpr int VkA = 0x41, Vk0 = 0x30, VkF1 = 0x70, FunctionKeys = 24;
constexpr uint32_t KeysymF1 = 0xffbe;

// Letters, digits and F1..F24 are computed from their first codes, and every other key is searched
// in OtherKeys. Example: VkA + 21 gives Qt::Key_V and keysym 'v'.
std::optional<KeyRow> rowOfVirtualKey(int vk)
{
    if (vk >= VkA && vk < VkA + 26)
        return KeyRow{vk, Qt::Key(Qt::Key_A + (vk - VkA)), uint32_t('a' + (vk - VkA))};
    if (vk >= Vk0 && vk < Vk0 + 10)
        return KeyRow{vk, Qt::Key(Qt::Key_0 + (vk - Vk0)), uint32_t('0' + (vk - Vk0))};
    if (vk >= VkF1 && vk < VkF1 + FunctionKeys)
        return KeyRow{vk, Qt::Key(Qt::Key_F1 + (vk - VkF1)), KeysymF1 + uint32_t(vk - VkF1)};
    for (const KeyRow &row : OtherKeys) {
        if (row.virtualKey == vk)
            return row;
    }
    return std::nullopt;
}

// 0 means no virtual key; no row uses it.
int virtualKeyOfQtKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return VkA + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return Vk0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + FunctionKeys)
        return VkF1 + (key - Qt::Key_F1);
    for (const KeyRow &row : OtherKeys) {
        if (row.qtKey == key)
            return row.virtualKey;
    }
    return 0;
}

// Only these four X bits are ever set or read.
constexpr uint16_t XShift = 1, XControl = 4, XMod1 = 8, XMod4 = 64;

} // namespace

namespace HotKey {

// Example: V (VkA + 21, 0x56) with Control and Shift (2 | 4 = 6) packs to 0x00560006.
int pack(int virtualKey, int modifiers)
{
    return (virtualKey & 0xffff) << 16 | (modifiers & 0xffff);
}

Parts unpack(int packed)
{
    // Read as unsigned, so a key code with the top bit set shifts down without sign extension.
    const auto bits = static_cast<uint32_t>(packed);
    return {static_cast<int>(bits >> 16), static_cast<int>(bits & 0xffff)};
}

int fromKeyCombination(QKeyCombination combination)
{
    Qt::KeyboardModifiers qtModifiers = combination.keyboardModifiers();
    int key = combination.key();
    if (key == Qt::Key_Backtab) { // Shift+Tab as the key field reports it
        key = Qt::Key_Tab;
        qtModifiers |= Qt::ShiftModifier;
    }
    // A key on the numeric pad, or one reached through a group switch, gets no stored form, even
    // when its Qt key matches a main-keyboard key.
    if (qtModifiers & (Qt::KeypadModifier | Qt::GroupSwitchModifier))
        return 0;
    const int vk = virtualKeyOfQtKey(key);
    if (vk == 0)
        return 0;
    int modifiers = 0;
    if (qtModifiers & Qt::AltModifier)
        modifiers |= Alt;
    if (qtModifiers & Qt::ControlModifier)
        modifiers |= Control;
    if (qtModifiers & Qt::ShiftModifier)
        modifiers |= Shift;
    if (qtModifiers & Qt::MetaModifier)
        modifiers |= Win;
    return pack(vk, modifiers);
}

QKeyCombination toKeyCombination(int packed)
{
    const Parts parts = unpack(packed);
    const std::optional<KeyRow> row = rowOfVirtualKey(parts.virtualKey);
    // Bits outside the four modifiers make the whole value unknown rather than being dropped.
    if (!row || (parts.modifiers & ~(Alt | Control | Shift | Win)) != 0)
        return QKeyCombination(Qt::Key_unknown);
    Qt::KeyboardModifiers modifiers;
    if (parts.modifiers & Alt)
        modifiers |= Qt::AltModifier;
    if (parts.modifiers & Control)
        modifiers |= Qt::ControlModifier;
    if (parts.modifiers & Shift)
        modifiers |= Qt::ShiftModifier;
    if (parts.modifiers & Win)
        modifiers |= Qt::MetaModifier;
    return QKeyCombination(modifiers, row->qtKey);
}

uint32_t keysymOf(int virtualKey)
{
    const std::optional<KeyRow> row = rowOfVirtualKey(virtualKey);
    return row ? row->keysym : 0;
}

int virtualKeyOfKeysym(uint32_t keysym)
{
    // An X map may give a letter key's capital; both cases give the same virtual key.
    if (keysym >= 'A' && keysym <= 'Z')
        keysym += 'a' - 'A';
    if (keysym >= 'a' && keysym <= 'z')
        return VkA + int(keysym - 'a');
    if (keysym >= '0' && keysym <= '9')
        return Vk0 + int(keysym - '0');
    if (keysym >= KeysymF1 && keysym < KeysymF1 + FunctionKeys)
        return VkF1 + int(keysym - KeysymF1);
    for (const KeyRow &row : OtherKeys) {
        if (row.keysym == keysym)
            return row.virtualKey;
    }
    return 0;
}

uint16_t xModifiersOf(int modifiers)
{
    uint16_t mask = 0;
    if (modifiers & Shift)
        mask |= XShift;
    if (modifiers & Control)
        mask |= XControl;
    if (modifiers & Alt)
        mask |= XMod1;
    if (modifiers & Win)
        mask |= XMod4;
    return mask;
}

int modifiersOfX(uint16_t state)
{
    int modifiers = 0;
    if (state & XShift)
        modifiers |= Shift;
    if (state & XControl)
        modifiers |= Control;
    if (state & XMod1)
        modifiers |= Alt;
    if (state & XMod4)
        modifiers |= Win;
    return modifiers;
}

std::optional<XKey> toXKey(int packed, const KeyboardMap &keyboard)
{
    const Parts parts = unpack(packed);
    // toKeyCombination refuses both an unknown key and stray modifier bits.
    if (packed == 0 || toKeyCombination(packed).key() == Qt::Key_unknown)
        return std::nullopt;
    // A key the current layout lacks has no key code, and so there is no grab.
    const uint8_t keycode = keyboard.keycodeOf(keysymOf(parts.virtualKey));
    if (keycode == 0)
        return std::nullopt;
    return XKey{keycode, xModifiersOf(parts.modifiers)};
}

int fromXKey(uint8_t keycode, uint16_t state, const KeyboardMap &keyboard)
{
    const int vk = virtualKeyOfKeysym(keyboard.keysymOf(keycode));
    return vk ? pack(vk, modifiersOfX(state)) : 0;
}

QString text(int packed)
{
    const QKeyCombination combination = toKeyCombination(packed);
    if (combination.key() == Qt::Key_unknown)
        return QString();
    return QKeySequence(combination).toString(QKeySequence::PortableText);
}

} // namespace HotKey

KeyboardMap::KeyboardMap(uint8_t minKeycode, int keysymsPerKeycode, std::vector<uint32_t> keysyms)
    : m_minKeycode(minKeycode), m_perKeycode(keysymsPerKeycode), m_keysyms(std::move(keysyms))
{
    // A non-positive count empties the table, so every lookup gives 0 and isEmpty is true.
    if (m_perKeycode <= 0)
        m_keysyms.clear();
}

uint8_t KeyboardMap::keycodeOf(uint32_t keysym) const
{
    if (keysym == 0 || m_perKeycode <= 0)
        return 0;
    // The table has one row of m_perKeycode symbols per key code, starting at m_minKeycode; a
    // partial last row is never read.
    const size_t keys = m_keysyms.size() / size_t(m_perKeycode);
    // The search goes column by column, so a key that carries the symbol unshifted wins over one
    // that carries it only in a later column.
    for (int column = 0; column < m_perKeycode; ++column) {
        for (size_t key = 0; key < keys; ++key) {
            const size_t code = m_minKeycode + key;
            // Key codes past 255 do not fit the result and are skipped.
            if (code <= 255 && m_keysyms[key * m_perKeycode + column] == keysym)
                return static_cast<uint8_t>(code);
        }
    }
    return 0;
}

uint32_t KeyboardMap::keysymOf(uint8_t keycode) const
{
    if (m_perKeycode <= 0 || keycode < m_minKeycode)
        return 0;
    // Column 0 of the key's row; a key code past the end of the table gives 0.
    const size_t index = size_t(keycode - m_minKeycode) * size_t(m_perKeycode);
    return index < m_keysyms.size() ? m_keysyms[index] : 0;
}
