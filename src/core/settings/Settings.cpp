/*
 * Builds, once, the table of stored settings that the config reader and writer both walk. Each row
 * holds a section, a key, a stored type, a default and a get/set pair of lambdas reaching into a
 * Settings field. TableBuilder appends rows in call order and marks those added before
 * startSecondBatch as the batch written before dnote.dat. The Settings constructor derives its
 * paths from the two folders, then fills every field through the same setters the reader uses, so
 * a missing key and a fresh record end up with the same value.
 */
#include "settings/Settings.h"

#include "texts/KnownLanguages.h"

#include <type_traits>

// The default printer signature, stored by the Printer "Sign" row.
const char *const MakerWebAddress = "https://pinvale.org";

namespace {

// Section names; the spellings are those of files already in use
// ("Undeline", "shemes").
const QString HeaderFont = QStringLiteral("Header Font");
const QString TextFont = QStringLiteral("Text Font");
const QString General = QStringLiteral("General");
const QString Sounds = QStringLiteral("Sound shemes");
const QString Others = QStringLiteral("Others");
const QString Alpha = QStringLiteral("Alpha");
const QString HotKeys = QStringLiteral("HOTKEYS");
const QString Notes = QStringLiteral("Notes");
const QString Editor = QStringLiteral("Editor");
const QString Printer = QStringLiteral("Printer");

// A hotkey's key name in the HOTKEYS section and the integer used when that key is missing.
struct HotKeyRow
{
    const char *key;
    int defaultKey;
};

// Indexed like Settings::hotKeys.
constexpr HotKeyRow HotKeyRows[5] = {
    {"New note", 7929858}, {"Editor", 7995396}, {"Options", 7995394}, {"Quick note", 7929856},
    {"Clipboard note", 5636102},
};

// Indexed by SoundEvent; the files are in the resource folder.
constexpr const char *SoundRows[4][2] = {
    {"Remind messages", "Sound/Later.wav"},
    {"Late messages", "Sound/Late.wav"},
    {"Default", "Sound/user.wav"},
    {"VIP", "Sound/VIP.wav"},
};

// Default widths of the editor columns C0..C3, indexed by column.
constexpr int EditorColumnDefaults[4] = {30, 100, 100, 70};

// The field of a member of the settings record; const or not as the record.
template<typename T>
auto member(T Settings::*field)
{
    // The lambda takes the record by auto&, so one path serves the const record in get and the
    // mutable one in set; the reference return keeps it bound to the field itself.
    return [field](auto &settings) -> auto & { return settings.*field; };
}

// A part of a font of the settings record, and one of its style flags.
template<typename T>
auto part(FontSpec Settings::*font, T FontSpec::*field)
{
    // Same as member, one level deeper: a field of one of the record's FontSpec members.
    return [font, field](auto &settings) -> auto & { return (settings.*font).*field; };
}

auto style(FontSpec Settings::*font, bool FontStyle::*flag)
{
    // A style flag inside a font's style, reached the same way.
    return [font, flag](auto &settings) -> auto & { return (settings.*font).style.*flag; };
}

// The row's value is the field's, converted to the type the row stores
// (an Rgb or a byte is stored as an int).
template<typename Value, typename Path>
void bind(StoredSetting &row, Path path)
{
    // get widens the field into the row's stored type, so an Rgb field with Value int reaches the
    // variant as an int.
    row.get = [path](const Settings &settings) { return SettingValue(static_cast<Value>(path(settings))); };
    row.set = [path](Settings &settings, const SettingValue &value) {
        // field is a reference; the cast target drops that reference, so a byte field receives the
        // stored int narrowed to its own type. std::get throws std::bad_variant_access when the
        // value holds another type.
        auto &field = path(settings);
        field = static_cast<std::remove_reference_t<decltype(field)>>(std::get<Value>(value));
    };
}

// The order of the builder calls is the order of the rows, which is the order in which keys are
// read and written.
class TableBuilder
{
public:
    std::vector<StoredSetting> rows;

    // The rows added from here on are written after dnote.dat.
    void startSecondBatch() { firstBatch = false; }

    template<typename Path>
    void text(const QString &section, const char *key, StoredType type, const QString &defaultValue, Path path)
    {
        add(section, key, type, defaultValue, path);
    }
    template<typename Path>
    void integer(const QString &section, const char *key, int defaultValue, Path path,
                 int minimum = std::numeric_limits<int>::min())
    {
        // With the default minimum every integer is accepted; the reader replaces a value below
        // minimum with the default.
        add(section, key, StoredType::Integer, defaultValue, path).minimum = minimum;
    }
    template<typename Path>
    void byte(const QString &section, const char *key, int defaultValue, Path path)
    {
        add(section, key, StoredType::Byte, defaultValue, path);
    }
    template<typename Path>
    void flag(const QString &section, const char *key, bool defaultValue, Path path)
    {
        add(section, key, StoredType::Flag, defaultValue, path);
    }
    template<typename Path>
    void decimal(const QString &section, const char *key, float defaultValue, Path path)
    {
        add(section, key, StoredType::Decimal, defaultValue, path);
    }
    template<typename Path>
    void place(const QString &section, const char *key, Path path)
    {
        // An empty optional is the default: a missing or non-integer key reads as unset, and the
        // writer skips the key while it is unset.
        add(section, key, StoredType::Place, std::optional<int>(), path);
    }

    // Name, the four style flags and the size; the colour and the character
    // set are not stored with every font.
    void font(const QString &section, FontSpec Settings::*font, const char *name, int size)
    {
        text(section, "Name", StoredType::Text, QString::fromLatin1(name), part(font, &FontSpec::name));
        flag(section, "Bold flag", false, style(font, &FontStyle::bold));
        flag(section, "Italic flag", false, style(font, &FontStyle::italic));
        flag(section, "Strike flag", false, style(font, &FontStyle::strikeOut));
        flag(section, "Undeline flag", false, style(font, &FontStyle::underline));
        integer(section, "Size", size, part(font, &FontSpec::size));
    }
    void sounds()
    {
        // The event value indexes both SoundRows and soundFiles; each default is a path relative
        // to the resource folder.
        for (int event = RemindSound; event <= VipSound; ++event)
            text(Sounds, SoundRows[event][0], StoredType::ResourceFile, QString::fromLatin1(SoundRows[event][1]),
                 [event](auto &settings) -> auto & { return settings.soundFiles[event]; });
    }
    void hotKey(int index)
    {
        // The default comes from HotKeyRows at the same index, so HotKeyRows and hotKeys must stay
        // in the same order.
        integer(HotKeys, HotKeyRows[index].key, HotKeyRows[index].defaultKey,
                [index](auto &settings) -> auto & { return settings.hotKeys[index].key; });
    }
    void editorColumns()
    {
        static const char *const keys[4] = {"C0", "C1", "C2", "C3"};
        for (int column = 0; column < 4; ++column)
            integer(Editor, keys[column], EditorColumnDefaults[column],
                    [column](auto &settings) -> auto & { return settings.editorColumns[column]; });
    }

private:
    // Returns the new row so integer can set its minimum. The reference must be used before the
    // next add, since emplace_back may reallocate rows.
    template<typename Value, typename Path>
    StoredSetting &add(const QString &section, const char *key, StoredType type, Value defaultValue, Path path)
    {
        StoredSetting &row = rows.emplace_back();
        row.section = section;
        row.key = QString::fromLatin1(key);
        row.type = type;
        row.defaultValue = defaultValue;
        // Rows added before startSecondBatch get true, and saveConfig writes them before
        // dnote.dat.
        row.beforeDefaultNote = firstBatch;
        bind<Value>(row, path);
        return row;
    }
    bool firstBatch = true;
};

// The custom colour defaults are the Yellow scheme's, stored as ints.
std::vector<StoredSetting> buildTable()
{
    const ColorScheme &yellow = BuiltInSchemes[0];
    TableBuilder table;
    table.font(HeaderFont, &Settings::headerFont, "Comic Sans MS", 12);
    table.font(TextFont, &Settings::textFont, "Comic Sans MS", 10);
    // A hand-edited interval shorter than one tick (0, negative, a few
    // milliseconds) would hide a note put away for good.
    table.integer(General, "Remind Interval", 900000, member(&Settings::remindInterval), Settings::tickMs);
    table.flag(General, "Use AutoRun", true, member(&Settings::useAutoRun));
    table.flag(General, "Tray on startup", false, member(&Settings::trayOnStartup));
    table.flag(General, "Warning", true, member(&Settings::warning));
    table.sounds();
    table.place(Others, "Panel X", member(&Settings::panelLeft));
    table.place(Others, "Panel Y", member(&Settings::panelTop));
    table.integer(Others, "Options Tab", 0, member(&Settings::optionsTab));
    table.integer(Others, "CustomColor Head", int(yellow.headColor), member(&Settings::customColorHead));
    table.integer(Others, "CustomColor Text", int(yellow.textColor), member(&Settings::customColorText));
    table.integer(Others, "CustomColor Backgr", int(yellow.backgrColor), member(&Settings::customColorBackgr));
    table.byte(Alpha, "MinAValue", 100, member(&Settings::minAValue));
    table.byte(Alpha, "MaxAValue", 255, member(&Settings::maxAValue));
    table.flag(Alpha, "UseAlpha", true, member(&Settings::useAlpha));
    table.decimal(Alpha, "Speed", 2.0f, member(&Settings::alphaSpeed));
    table.flag(Others, "Classic Show All", false, member(&Settings::classicShowAll));
    table.flag(Others, "Classic Scheduled", false, member(&Settings::classicScheduled));
    table.flag(Others, "Classic Hide All", false, member(&Settings::classicHideAll));
    // The first four hotkeys go in the first batch in this order; because a save stops at its
    // first failing key, the order decides which keys still get written.
    for (int index : {3, 0, 1, 2}) // Quick note, New note, Editor, Options
        table.hotKey(index);
    // With minimum 0, a negative hour reads as the default 9. No upper bound is checked here.
    table.integer(General, "Remind Tomorrow Hour", 9, member(&Settings::remindTomorrowHour), 0);
    table.text(General, "Language", StoredType::LanguageName, QString::fromUtf8(KnownLanguages::English),
               member(&Settings::languageName));

    // If the first batch fails to write, saveConfig returns before dnote.dat, and none of the rows
    // below are written.
    table.startSecondBatch();
    table.flag(Notes, "Random Color", true, member(&Settings::randomColor));
    table.flag(Notes, "Random Position", false, member(&Settings::randomPosition));
    table.hotKey(4); // Clipboard note
    table.flag(HotKeys, "Use global shortcuts", false, member(&Settings::useGlobalShortcuts));
    table.flag(General, "Desktop Notifications", false, member(&Settings::announceDueNotes));
    table.integer(Others, "MaxTextLen", 36, member(&Settings::maxTextLen));
    table.flag(Others, "Editable Clipboard", false, member(&Settings::editableClipboard));
    table.integer(Editor, "Width", 400, member(&Settings::editorWidth));
    table.integer(Editor, "Height", 300, member(&Settings::editorHeight));
    table.place(Editor, "Left", member(&Settings::editorLeft));
    table.place(Editor, "Top", member(&Settings::editorTop));
    table.editorColumns();
    table.flag(Printer, "Use Signature", true, member(&Settings::useSignature));
    table.text(Printer, "Sign", StoredType::Signature, QString::fromLatin1(MakerWebAddress),
               member(&Settings::printerSign));
    table.font(Printer, &Settings::printerFont, "Courier New", 10);
    // The printer font's character set and colour are stored only in this section.
    table.byte(Printer, "Charset", 1, [](auto &settings) -> auto & { return settings.printerFont.charset; });
    table.integer(Printer, "Color", 0, [](auto &settings) -> auto & { return settings.printerFont.color; });
    // The rows are moved out; the builder is not used again.
    return std::move(table.rows);
}

} // namespace

const std::vector<StoredSetting> &storedSettings()
{
    // Built on the first call, and initialised only once even if threads call it together. The
    // constructor, the reader and the writer all share this one table.
    static const std::vector<StoredSetting> table = buildTable();
    return table;
}

Settings::Settings(const QString &resourceDir, const QString &dataFolder)
{
    programDir = resourceDir;
    dataDir = dataFolder;
    // The file names are appended directly, so the data folder and resource folder are expected to
    // end with a separator.
    configPath = dataDir + QStringLiteral("notes.cfg");
    notesPath = dataDir + QStringLiteral("notes.lst");
    langDir = programDir + QStringLiteral("Lang/");

    // Each field gets its row default through the same setter the reader uses.
    for (const StoredSetting &row : storedSettings())
        row.set(*this, row.defaultFor(programDir));
    // The default sound paths as set above, kept before any load replaces soundFiles.
    defaultSoundFiles = soundFiles;
    // The note fonts' colours are not stored: they are the first scheme's.
    headerFont.color = colorSchemes[0].headColor;
    textFont.color = colorSchemes[0].textColor;
    // Needed after minAValue and maxAValue change; loadConfig calls it again after reading.
    recomputeAlpha();
}

void Settings::recomputeAlpha()
{
    // With the defaults, 255 - 100 gives a range of 155 and a step of 1.55. If the minimum exceeds
    // the maximum, say 200 and 100, the step is -1.0 and is raised to minAlphaStep.
    alphaRange = int(maxAValue) - int(minAValue);
    alphaStep = static_cast<float>(alphaRange * 0.01);
    if (alphaStep < minAlphaStep)
        alphaStep = minAlphaStep;
}
